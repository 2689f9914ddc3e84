#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Tells the player that the device is offline, and offers to try again.
class networkpopup : public Component {
public:
    void CheckNetworkForMulti(std::function<void()> callback);
};

}  // namespace roam
