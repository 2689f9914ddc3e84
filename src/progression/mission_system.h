#pragma once

#include <string>
#include <vector>

#include "core/daily_missions.h"
#include "core/mission_descriptor.h"
#include "core/singleton.h"

namespace roam {

/// The daily missions: makes one when none is on offer and the day's quota allows, counts what the player does toward
/// it, and names what the guide arrow points at. The mission itself is kept in the game data (`gin::GetMission`).
class MissionSystem : public Singleton<MissionSystem>, public DailyMissions {
public:
    static void Describe(Type<MissionSystem>& type);
    void Wake() override;
    void Start() override;

    /// A town location was entered (its id in the town table).
    void EnterLocation(const std::string& location);
    void CollectItem(const std::string& itemID) override;
    /// A minigame was played to its end; only the game's key counts.
    void MinigameFinish(const std::string& game, bool bMulti, bool bWin, int score);
    void GetNearNPC(const std::string& /*name*/) {}

    std::vector<MissionDescriptor> GetCurrentMissions() override;
    int GetCurrentMissionIndex() const;
    void GenerateMissionsIfNeeded(bool bForce) override;
    Ref<Object> GetCurrentTargetObject() override;
    void ForgetTarget() override { targetInScene.clear(); }

    /// The reward-box chances that a mission's reward screen books, in percent.
    struct BoxChances {
        int common = 0, rare = 0, epic = 0;
    };
    static BoxChances ChancesOf(const MissionDescriptor& mission);

    std::string targetInScene;

private:
    template <class Matches>
    void Advance(Matches matches);
    static void FillTexts(MissionDescriptor& mission);
    static bool MakeCollectMission(MissionDescriptor& mission);

    Ref<Object> currentTargetObject;
};

}  // namespace roam
