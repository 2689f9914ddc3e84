/*
 * Holds one daily mission as plain data; by default it has type NONE, a count of one and no
 * reward.
 */
#pragma once

#include <string>

namespace roam {

// COUNT stays last, so that its value is the number of entries before it.
enum class MissionType { NONE, PLAY_MINIGAME, GO_TO_LOCATION, COLLECT, COUNT };

/// One daily mission.
struct MissionDescriptor {
    MissionType type = MissionType::NONE;
    std::string parameterLocation;
    int parameterCount = 1;
    int rewardXP = 0;
    int rewardCoins = 0;
    int progress = 0;
    std::string targetItemID;
    int index = 0;
    std::string titleText;
    std::string descText;
    float multiplier = 1;
};

}  // namespace roam
