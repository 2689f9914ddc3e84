#pragma once

#include <cstdint>
#include <string>

#include "platform/device/date_time.h"

namespace roam {

// What the hub counts between two usage reports. "Play seconds" are readings of its play-time clock.

struct SessionUsage {
    int64_t startSec = 0;
    int items = 0;
    int heartsEarned = 0;
    int heartsSpent = 0;
};

struct SceneUsage {
    int64_t startSec = 0;
    int heartsAtStart = 0;
    int items = 0;
    int activities = 0;
};

/// The last change of scene.
struct SceneSwitch {
    DateTime began;
    std::string target;  ///< "" before the first.
    std::string origin;
};

/// The time spent in one panel.
struct PanelUsage {
    bool opened = false;
    int64_t openSec = -1;  ///< When the timing began; -1 while it is not running.
    int64_t visitSec = 0;  ///< Of the visit that is not finished yet.
    int64_t totalSec = 0;
    int visits = 0;
};

/// How long one item was worn on one part.
struct item_analytics {
    std::string part_id;
    std::string item_id;
    float time = 0;
    bool bLastUsed = true;
};

struct MinigameUsage {
    std::string name;  ///< "" while none runs.
    int players = 1;
    int level = 0;
    int score = -1;
    DateTime began;          ///< The run, or its stretch since the game came back to the front.
    int64_t earlierSec = 0;  ///< The stretches before that.
    int64_t opponentWaitSec = 0;
    std::string opponentType;
    int heartsAtStart = 0;
    int items = 0;
};

}  // namespace roam
