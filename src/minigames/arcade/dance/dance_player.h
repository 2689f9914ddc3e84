#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace roam {

class NetworkView;
struct CallInfo;

/// The dance game's part of each player's network object.
class DancePlayer : public Component {
public:
    static void Describe(Type<DancePlayer>& type);

    /// The master's start call to every player, with the master's track.
    void DoStart(const std::vector<int>& masterTrack);
    void DanceStart(const std::vector<int>& masterTrack, const CallInfo& info);

    void Wake() override;

private:
    Ref<NetworkView> view;
};

}  // namespace roam
