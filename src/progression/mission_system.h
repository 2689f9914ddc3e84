#pragma once

#include "core/singleton.h"
#include "progression/mission_descriptor.h"

namespace roam {

/// The daily missions.
class MissionSystem : public Singleton<MissionSystem> {
public:
    std::string targetInScene;

    /// No daily mission is ever on offer, so a visit advances none, and there is nothing to point at.
    void EnterLocation(const std::string& /*location*/) {}
    void CollectItem(const std::string& /*itemID*/) {}
    void GetNearNPC(const std::string& /*name*/) {}
    std::vector<MissionDescriptor> GetCurrentMissions() const { return {}; }
    void GenerateMissionsIfNeeded(bool /*bForce*/) {}
    Ref<Object> GetCurrentTargetObject() const { return nullptr; }
    /// A minigame was played to its end; the mission system reads only the game's key.
    void MinigameFinish(const std::string& /*_game*/, bool /*bMulti*/, bool /*bWin*/, int /*score*/) {}
};

}  // namespace roam
