/*
 * Keeps one daily mission in slot 0 of the game data and carries it from creation to completion. A
 * new one is made only when the slot is free or the caller forces it, and only while the user's
 * daily quota lasts; a stored step fixes the order of the first three, and later kinds are drawn
 * at random. Player events go through Advance, which reads the mission afresh, adds one to its
 * progress and writes it back. Advance and GetCurrentMissions share the completion flag, so that
 * the end is logged once.
 */
#include "progression/mission_system.h"

#include "avatar/customization_matrix.h"
#include "backend/backend_hub.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/inventory_store.h"
#include "core/minigame_table.h"
#include "items/room_manager.h"
#include "platform/device/terms.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_listener.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "player/dynamic_content.h"
#include "player/player_controller.h"

namespace roam {
namespace {

/// How far the fixed order of the first missions has got.
enum ForcedStep { kFirstGame = 0, kFirstVisit = 1, kFirstItem = 2 };

constexpr float kCollectMultiplier = 2.5f;
constexpr int kCommonPercent = 20, kRarePercent = 10, kEpicPercent = 3;
constexpr const char* kClothingStore = "clothingstore";

int Draw(int from, int to) { return Random::Int(from, to + 1); }  // Both ends included.

void SetPlayMinigame(MissionDescriptor& m) {
    m.type = MissionType::PLAY_MINIGAME;
    m.parameterLocation = LocalItemData::Instance()->GetRandomTownID("minigame");
    m.parameterCount = Draw(1, 5);
    const int k = static_cast<int>(1 + 0.1f * m.parameterCount);
    m.rewardXP = Draw(5 * k, 10 * k);
    m.rewardCoins = Draw(10 * k, 25 * k);
    m.progress = 0;
}

/// The scene that shows a town location; "" for an unknown one.
std::string SceneOf(const std::string& location) {
    const auto catalogue = LocalItemData::Instance();
    const TownDescriptor* town = catalogue ? catalogue->GetTownItemDescriptor(location) : nullptr;
    return town ? town->sceneID : "";
}

}  // namespace

ROAM_COMPONENT(MissionSystem);

/// Tells the missions that the avatar is near a character.
class npcTrigger : public Component, public CollisionListener {
public:
    static void Describe(Type<npcTrigger>& type) { type.Field("npcName", &npcTrigger::npcName); }

    void OnTriggerEnter(Ref<Collider> other) override {
        const Ref<PlayerControlMain> avatar = PlayerControlMain::Local();
        const bool isLocalPlayer = avatar && other->object == avatar->object;
        if (isLocalPlayer && MissionSystem::Instance()) MissionSystem::Instance()->GetNearNPC(npcName);
    }

private:
    std::string npcName;
};
ROAM_COMPONENT(npcTrigger);

void MissionSystem::Describe(Type<MissionSystem>& type) {
    type.Field("targetInScene", &MissionSystem::targetInScene).InspectOnly();
}

void MissionSystem::Wake() {
    Singleton::Wake();
    if (!IsDuplicate()) BecomeCurrent(*this);
}

void MissionSystem::Start() {
    if (!IsDuplicate()) object->KeepAcrossScenes();
}

// Scales the base percentages by the mission's multiplier and cuts off the fraction. A COLLECT
// mission at 2.5 gives 50, 25 and 7, the last from 7.5.
MissionSystem::BoxChances MissionSystem::ChancesOf(const MissionDescriptor& mission) {
    return {static_cast<int>(mission.multiplier * kCommonPercent), static_cast<int>(mission.multiplier * kRarePercent),
            static_cast<int>(mission.multiplier * kEpicPercent)};
}

// Derives texts and multiplier from the type, count and town row on each read, whatever was stored
// before. For an unknown town, a visit or minigame gets its title but an empty description.
void MissionSystem::FillTexts(MissionDescriptor& m) {
    const auto catalogue = LocalItemData::Instance();
    const TownDescriptor* town = catalogue ? catalogue->GetTownItemDescriptor(m.parameterLocation) : nullptr;
    const std::string once = town ? town->missionA : "";
    switch (m.type) {
        case MissionType::COLLECT:
            m.titleText = Terms::Get("MISSIONTITLE_COLLECTITEM");
            m.descText = Terms::Get("MISSION_COLLECTITEM");
            m.multiplier = kCollectMultiplier;
            break;
        case MissionType::GO_TO_LOCATION:
            m.titleText = Terms::Get("MISSIONTITLE_GOTOLOCATION");
            m.descText = once;
            m.multiplier = 1;
            break;
        case MissionType::PLAY_MINIGAME:
            m.titleText = Terms::Get("MISSIONTITLE_PLAYMINIGAME");
            // Only a count above one uses the counted wording: with 3 rounds the %d in missionB
            // becomes "3".
            m.descText =
                m.parameterCount > 1 && town ? Replace(town->missionB, "%d", std::to_string(m.parameterCount)) : once;
            m.multiplier = 1 + 0.1f * m.parameterCount;
            break;
        default: break;
    }
}

// Returns at most one mission, as a copy, so changes to it reach the game data only through
// SetMission. Reading also brings the completion flag in line with the progress.
std::vector<MissionDescriptor> MissionSystem::GetCurrentMissions() {
    MissionDescriptor m = gin::GetMission(0);
    if (m.type == MissionType::NONE) return {};
    FillTexts(m);
    if (m.progress != m.parameterCount) {
        // A flag left over from an earlier mission would keep the next completion from being
        // signalled and logged.
        gin::ClearMissionComplete();
    } else if (!gin::IsMissionComplete()) {
        gin::IndicateMissionComplete();
        if (const auto hub = BackendHub::Instance()) hub->Analytics_LogMissionEnd(m);
    }
    return {m};
}

int MissionSystem::GetCurrentMissionIndex() const { return gin::GetMission(0).type != MissionType::NONE ? 0 : -1; }

// Takes the first store slot, in order, whose item suits the avatar and is not yet owned. The
// descriptor is written only once such an item is found, so after false it is unchanged and the
// caller can turn it into a minigame mission.
bool MissionSystem::MakeCollectMission(MissionDescriptor& m) {
    const auto catalogue = LocalItemData::Instance();
    const auto inventory = InventoryStore::Instance();
    const auto looks = CustomizationMatrix::Instance();
    using Gender = ItemDescriptor::Gender;
    const Gender wearer = looks && looks->IsGirl() ? Gender::GIRL : Gender::BOY;
    if (catalogue) {
        for (const ItemSlot& slot : catalogue->GetStoreSlots("StoreClothing")) {
            const ItemDescriptor* item = slot.itemDesc;
            if (!item || item->rarity == kRarityVIP || !item->Suits(wearer)) continue;
            if (inventory && inventory->HaveItem(item->itemID)) continue;
            m.type = MissionType::COLLECT;
            m.parameterLocation = kClothingStore;
            m.parameterCount = 1;
            m.rewardXP = Draw(10, 20);
            m.rewardCoins = Draw(20, 50);
            m.multiplier = kCollectMultiplier;
            m.progress = 0;
            m.targetItemID = item->itemID;
            return true;
        }
    }
    Log::Warn("No item found for mission.");
    return false;
}

void MissionSystem::GenerateMissionsIfNeeded(bool bForce) {
    MissionDescriptor m = gin::GetMission(0);
    const auto hub = BackendHub::Instance();
    // These checks come before ProcessDailyMission, so a call turned away here does not touch the
    // daily record. bForce overrides an existing mission, but neither the quota nor a missing hub.
    if ((m.type != MissionType::NONE && !bForce) || !hub || hub->user.GetDailyMissionRemain() <= 0) return;
    // The visit and minigame branches below use the catalogue without a null test and rely on this
    // one.
    if (!LocalItemData::Instance()) return;
    hub->user.ProcessDailyMission();
    // A forced call starts from the old descriptor, and visits and minigames set no item of their
    // own, so an earlier COLLECT target would otherwise linger.
    m.targetItemID = "";

    const int forced = gin::GetForcedMissionState();
    if (forced == kFirstGame) {
        const std::optional<MinigameRow> first = MinigameTable::FirstWith(&MinigameRow::firstMission);
        m = {.type = MissionType::PLAY_MINIGAME,
             .parameterLocation = first ? first->mission : "",
             .rewardXP = 10,
             .rewardCoins = 25};
        gin::SetForcedMissionState(kFirstVisit);
    } else if (forced == kFirstVisit) {
        m = {
            .type = MissionType::GO_TO_LOCATION, .parameterLocation = kClothingStore, .rewardXP = 5, .rewardCoins = 10};
        gin::SetForcedMissionState(kFirstItem);
    } else {
        MissionType kind = MissionType::COLLECT;
        // The third mission asks for an item, and moving the state on to 3 ends the fixed order;
        // from then on the kind is drawn.
        if (forced == kFirstItem) {
            gin::SetForcedMissionState(kFirstItem + 1);
        } else {
            kind = static_cast<MissionType>(Random::Int(1, static_cast<int>(MissionType::COLLECT) + 1));
        }
        m.index = 0;
        gin::IndicateNewMission();
        // Has to stand before the two tests below, so that they pick up the fallback to a minigame
        // when no item is found.
        if (kind == MissionType::COLLECT && !MakeCollectMission(m)) kind = MissionType::PLAY_MINIGAME;
        if (kind == MissionType::GO_TO_LOCATION) {
            const bool home = Random::Int(0, 100) < 50;
            m.type = kind;
            m.parameterLocation = LocalItemData::Instance()->GetRandomTownID(home ? "dollhouse" : "store");
            m.parameterCount = 1;
            m.rewardXP = Draw(5, 10);
            m.rewardCoins = Draw(10, 25);
            m.progress = 0;
        } else if (kind == MissionType::PLAY_MINIGAME) {
            SetPlayMinigame(m);
        }
    }
    hub->Analytics_LogMissionStarted(m);
    gin::SetMission(0, m);
    Log::Info("Daily mission: ", static_cast<int>(m.type), " at ", m.parameterLocation);
}

// Adds one step to the mission if the caller's test accepts it. GetCurrentMissions has just
// cleared the flag of an unfinished mission, so the step that reaches the count signals and logs
// the end: with a count of 3 and progress 2, the next match does it. Later reads find the flag set
// and do not log again.
template <class Matches>
void MissionSystem::Advance(Matches matches) {
    for (MissionDescriptor& m : GetCurrentMissions()) {
        if (!matches(m)) continue;
        // Makes the next GetCurrentTargetObject search again, since a finished mission has no door
        // to show.
        targetInScene = "";
        if (m.progress >= m.parameterCount) continue;
        ++m.progress;
        gin::SetMission(m.index, m);
        if (m.progress == m.parameterCount && !gin::IsMissionComplete()) {
            gin::IndicateMissionComplete();
            if (const auto hub = BackendHub::Instance()) hub->Analytics_LogMissionEnd(m);
        }
    }
}

void MissionSystem::MinigameFinish(const std::string& game, bool, bool, int) {
    Advance([&](const MissionDescriptor& m) {
        return m.type == MissionType::PLAY_MINIGAME && m.parameterLocation == game;
    });
}

void MissionSystem::EnterLocation(const std::string& location) {
    // Two ids may name one place ("clothingstore" is the mall), so a visit counts for every id of its scene.
    const std::string scene = SceneOf(location);
    // SceneOf gives "" for an unknown id, so without the empty check two different unknown
    // locations would count as one place.
    Advance([&](const MissionDescriptor& m) {
        return m.type == MissionType::GO_TO_LOCATION &&
               (m.parameterLocation == location || (!scene.empty() && SceneOf(m.parameterLocation) == scene));
    });
}

void MissionSystem::CollectItem(const std::string& itemID) {
    Advance([&](const MissionDescriptor& m) { return m.type == MissionType::COLLECT && m.targetItemID == itemID; });
}

// Looks for a door in the active scene that leads straight to the mission's scene. The result,
// null included, is kept until the active scene changes or targetInScene is cleared, which spares
// a search of all doors on each call. It is null when the mission is finished or its scene is
// already the active one.
Ref<Object> MissionSystem::GetCurrentTargetObject() {
    const std::string& active = Scenes::ActiveName();
    if (targetInScene == active) return currentTargetObject;
    currentTargetObject = nullptr;
    const MissionDescriptor m = gin::GetMission(0);
    if (GetCurrentMissionIndex() == 0 && m.progress < m.parameterCount && !m.parameterLocation.empty()) {
        const std::string scene = SceneOf(m.parameterLocation);
        if (!scene.empty() && scene != active) {
            for (const Ref<DynamicContent>& door : Scenes::FindAll<DynamicContent>()) {
                // The loop does not stop at a match, so among several doors to the same scene the
                // last one found wins.
                if (door->targetSceneName == scene) currentTargetObject = door->object;
            }
        }
    }
    targetInScene = active;
    return currentTargetObject;
}

}  // namespace roam
