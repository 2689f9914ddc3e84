#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace roam {

class NetworkView;
class prefixchatreceiver;
struct CallInfo;

/// The lane race's part of each player's network object.
class CrossRoadPlayer : public Component {
public:
    static void Describe(Type<CrossRoadPlayer>& type);

    Ref<prefixchatreceiver> chatReceiver;  ///< The bubble over this runner.
    Vec2 swipeStart;
    Vec2 swipeEnd;

    /// The master's start call to every player: the race's seats, start places and track.
    void DoStart(const std::vector<int>& playerIDs, const std::vector<int>& startPositions,
                 const std::vector<int>& levelGen, const std::vector<bool>& coinGen,
                 const std::vector<float>& animShift);
    void CrossRoadStart(const std::vector<int>& playerIDs, const std::vector<int>& startPositions,
                        const std::vector<int>& levelGen, const std::vector<bool>& coinGen,
                        const std::vector<float>& animShift, const CallInfo& info);

    void Wake() override;

private:
    Ref<NetworkView> view;
};

}  // namespace roam
