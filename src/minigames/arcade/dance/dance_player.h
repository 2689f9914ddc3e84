#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace roam {

class NetworkView;
struct CallInfo;

/// The dance game's part of each player's network object in a room: the master's track, which dancer is whose, and
/// each player's moves with their total and misses. Lives, combo and time stay on each device.
class DancePlayer : public Component {
public:
    static void Describe(Type<DancePlayer>& type);

    // Each is sent to all, the sender included, from this device's own object only.
    void DoStart(const std::vector<int>& masterTrack);
    void DoMove(int viewID, int score, int moveType);
    void DoMiss(int viewID);
    void DoAddDancer(int dancerPos, int characterViewID);

    void DanceStart(const std::vector<int>& masterTrack, const CallInfo& info);
    void DanceMove(int viewID, int score, int moveType, const CallInfo& info);
    void DanceMiss(int viewID, const CallInfo& info);
    void DanceAddDancer(int dancerPos, int characterViewID, const CallInfo& info);

    void Wake() override;

private:
    /// Whether a call about the player of `viewID` came from that player, by the object it arrived on.
    bool IsSendersOwn(int viewID, const CallInfo& info) const;

    Ref<NetworkView> view;
};

}  // namespace roam
