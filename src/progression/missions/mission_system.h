#pragma once

#include "core/singleton.h"
#include "progression/mission_descriptor.h"

namespace roam {

/// The player's mission, and where in the scene it leads. No missions are on offer, so the list stays empty.
class MissionSystem : public Singleton<MissionSystem> {
public:
    std::string targetInScene;

    std::vector<MissionDescriptor> GetCurrentMissions() const { return {}; }
    void GenerateMissionsIfNeeded(bool /*bForce*/) {}
    Ref<Object> GetCurrentTargetObject() const { return nullptr; }
};

}  // namespace roam
