#pragma once

#include "platform/scene/component.h"

namespace roam {

class NetworkView;
struct CallInfo;

/// Connect four's part of each player's network object.
class Match4Player : public Component {
public:
    static void Describe(Type<Match4Player>& type);

    /// The master's start call to every player, whose receiver starts the lobby.
    void DoStart();
    void Match4Start(const CallInfo& info);

    void Wake() override;

private:
    Ref<NetworkView> view;
};

}  // namespace roam
