#pragma once

#include <string>
#include <vector>

#include "core/mission_descriptor.h"
#include "core/registered.h"

namespace roam {

class Object;

/// What the folders below the daily missions tell them and ask of them: an item obtained, the mission on offer and
/// what the avatar's guide arrow points at. The mission system (`MissionSystem`, progression/mission_system.h) is the
/// one, and registers as it wakes. `Current()` is null before it wakes and once it is destroyed.
class DailyMissions : public Registered<DailyMissions> {
public:
    /// An item was obtained: bought, or won in a reward box.
    virtual void CollectItem(const std::string& itemID) = 0;
    /// The mission on offer with its texts, or none; asking records a mission that has just been completed.
    virtual std::vector<MissionDescriptor> GetCurrentMissions() = 0;
    virtual void GenerateMissionsIfNeeded(bool bForce) = 0;
    /// The door of the present scene on the way to the mission's place; null for none.
    virtual Ref<Object> GetCurrentTargetObject() = 0;
    /// The scene's door is looked for again at the next ask, as when an avatar arrives.
    virtual void ForgetTarget() = 0;

protected:
    ~DailyMissions() = default;
};

}  // namespace roam
