#pragma once

#include <array>

#include "platform/scene/component.h"

namespace roam {

class NetworkView;

/// The network object that each player makes on entering a shared room. It carries the calls that belong to no one
/// item, and shows where the other player touches.
class NetRPCManager : public Component {
public:
    static constexpr int kIndicatorCount = 5;

    static void Describe(Type<NetRPCManager>& type);

    /// For sending: `netRPCManager->View()->Call(To::Others, "DayNightSwitchRPC", night)`.
    Ref<NetworkView> View() const;

    /// By finger id. The player controller moves and marks those of this player's own hub.
    std::array<Ref<Object>, kIndicatorCount> tapIndicators;
    std::array<bool, kIndicatorCount> bActiveIndicators{};

    /// Asks the other player to come along, and waits for the answer. `req` is "actionIcon" or "leave".
    void RequestSceneChange(const std::string& scene, const std::string& req, int startPos);
};

}  // namespace roam
