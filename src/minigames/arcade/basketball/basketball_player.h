#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Basketball's part of each player's network object.
class BasketballPlayer : public Component {
public:
    /// The master's start call to every player, whose receiver starts the lobby.
    void DoStart();
};

}  // namespace roam
