#pragma once

#include "core/singleton.h"

namespace roam {

/// Runs the garbage truck's round of the town.
class TownMissionSystem : public Singleton<TownMissionSystem> {
public:
    /// False also in a scene without one.
    static bool IsRunning() { return Instance() && Instance()->isMissionActive; }

    bool isMissionActive = false;
};

/// A bin on that round.
class MissionItem : public Component {
public:
    bool bActive = false;  ///< It is to be visited now.
};

}  // namespace roam
