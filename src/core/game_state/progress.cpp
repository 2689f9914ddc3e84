// The part of the game state that is kept with the player's backend data.

#include "core/game_data_store.h"
#include "core/game_state.h"
#include "core/mission_descriptor.h"
#include "core/player_data.h"
#include "core/scene_names.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/scene/scenes.h"
#include "platform/text.h"

namespace roam {
namespace {

// The activity type whose wait depends on the hearts earned today, and which the cap below applies
// to.
constexpr int kHeartActivity = 3;
/// In a scene where the player has earned no experience yet, a heart is never further off than this.
constexpr int kLongestFirstWait = 49;

template <class Value>
void SetGameData(const std::string& key, const Value& value) {
    if (const auto store = GameDataStore::Instance()) store->SetGameData(key, value);
}

/// The more hearts the player has earned today, the rarer they come.
int DrawActivityWait(int type) {
    if (type == 1) return Random::Int(8, 24);
    if (type != kHeartActivity) return Random::Int(10, 16);
    const PlayerRecord* const record = PlayerRecord::Current();
    // Without a player record the count is 0, which gives the shortest waits.
    const int hearts = record ? record->HeartsToday() : 0;
    // The bounds belong to the lower band: 6 hearts still draw from 10 to 15, 7 from 20 to 30, 14
    // from 40 to 60 and 21 from 80 to 120.
    if (hearts <= 6) return Random::Int(10, 15);
    if (hearts <= 13) return Random::Int(20, 30);
    return hearts <= 20 ? Random::Int(40, 60) : Random::Int(80, 120);
}

}  // namespace

const char* NameOf(TutorialState step) {
    // The order must follow the enum, since the name is found by its distance from INIT. A new
    // step needs its name at the same place.
    static constexpr const char* kNames[] = {"INIT",           "CLOUD",          "WELCOME",         "ZOOM",
                                             "COLLECTEDHEART", "ENTERSTORE",     "HEART_A",         "STORE",
                                             "STORECATALOGUE", "SELECTITEM",     "BUYCATALOGUE",    "CLOSECATALOGUE",
                                             "INVENTORY",      "SWITCHCLOTHING", "CLOSEINVENTORY",  "EXITSTORE",
                                             "HOME",           "BUILDMODE",      "GARDENAREA",      "BBQ",
                                             "BBQOK",          "BUILDCLOSE",     "DOLLMENU",        "DOLLNEED",
                                             "HEARTMETER",     "HEARTGIFT",      "TUTORIALENDTEXT", "FINISHED"};
    // HOME is 46, so its index is 16. Saved numbers below 30 give a negative index and `_COUNT`
    // gives 28, one past the end; both come out as "INVALID".
    const int index = static_cast<int>(step) - static_cast<int>(TutorialState::INIT);
    return HasIndex(kNames, index) ? kNames[index] : "INVALID";
}

// The step goes to two places, and `GetTutorialState` reads both.
void gin::SetTutorialState(TutorialState state) {
    SetGameData("tutorialstate", static_cast<int>(state));
    if (PlayerRecord* const record = PlayerRecord::Current()) record->SetTutorialStep(static_cast<int>(state));
}

TutorialState gin::GetTutorialState() {
    if (!GameDataStore::Instance()) return TutorialState::INIT;
    int state = PlayerData::GameData("tutorialstate");
    // The further of the two wins: 33 in the game data and 40 in the record give 40.
    if (const PlayerRecord* const record = PlayerRecord::Current()) state = std::max(state, record->TutorialStep());
    // Lifts numbers that belong to no step, such as 0, to INIT.
    return std::max(static_cast<TutorialState>(state), TutorialState::INIT);
}

// Not a pure question: when the tutorial is over it also writes FINISHED to the record, so that a
// record lagging behind the game data catches up.
bool gin::IsTutorialFinished() {
    if (GetTutorialState() < TutorialState::FINISHED) return false;
    if (PlayerRecord* const record = PlayerRecord::Current()) {
        record->SetTutorialStep(static_cast<int>(TutorialState::FINISHED));
    }
    return true;
}

bool gin::IsFreePlay() {
    // MULTI comes after FINISHED in the enum, so it counts as over too.
    if (Scenes::ActiveName() == kTreehouseScene) return GetTreehouseTutorialState() >= TreehouseTutorialState::FINISHED;
    return IsTutorialFinished();
}

void gin::SetTreehouseTutorialState(TreehouseTutorialState state) {
    const int step = static_cast<int>(state);
    // Written with or without a player record, because `GetTreehouseTutorialState` reads only this
    // copy.
    WritePreference("treehousetutorialstate", step);
    if (PlayerRecord* const record = PlayerRecord::Current()) record->ReachTreehouseTutorialStep(step);
}

void gin::SetForcedMissionState(int state) { SetGameData("forcedmissionstate", state); }
int gin::GetForcedMissionState() { return std::max(PlayerData::GameData("forcedmissionstate"), 0); }

// There is one stored mission. The index is ignored here and in `SetMission`, so setting any index
// replaces it.
MissionDescriptor gin::GetMission(int /*index*/) {
    const auto store = GameDataStore::Instance();
    return store ? ParseMission(store->GetGameDataString("mission")) : MissionDescriptor{};
}

MissionDescriptor gin::ParseMission(std::string_view saved) {
    // type, count, location, coins, experience, progress, item: as `SetMission` writes it.
    const std::vector<std::string> fields = Split(saved, ',');
    MissionDescriptor mission;
    // A comma inside the location or the item would make an eighth field and turn the whole
    // mission blank.
    if (fields.size() != 7) return mission;
    const std::optional<int> type = ParseInt(fields[0]), count = ParseInt(fields[1]), coins = ParseInt(fields[3]),
                             xp = ParseInt(fields[4]), progress = ParseInt(fields[5]);
    const bool known = type && *type > 0 && *type < static_cast<int>(MissionType::COUNT);
    // All or nothing: the checks come before the first field is filled in, so a bad reward never
    // leaves half a mission. Each optional is tested before its value is read.
    if (!known || !count || *count < 1 || !coins || *coins < 0 || !xp || *xp < 0 || !progress) return mission;
    mission.type = static_cast<MissionType>(*type);
    mission.parameterCount = *count;
    mission.parameterLocation = fields[2];
    mission.rewardCoins = *coins;
    mission.rewardXP = *xp;
    // Progress out of range is pulled in, not rejected: 9 of 5 becomes 5. The clamp needs a count
    // of at least 0, which the check above ensures.
    mission.progress = std::clamp(*progress, 0, *count);
    mission.targetItemID = fields[6];
    return mission;
}

// The order of the fields must stay that of `ParseMission`. Nothing is escaped, so the location
// and the item must be free of commas.
void gin::SetMission(int /*index*/, const MissionDescriptor& mission) {
    SetGameData("mission",
                Concat(static_cast<int>(mission.type), ",", mission.parameterCount, ",", mission.parameterLocation, ",",
                       mission.rewardCoins, ",", mission.rewardXP, ",", mission.progress, ",", mission.targetItemID));
}

void gin::IndicateNewMission() { SetGameData("mission_new", 1); }
void gin::ClearNewMission() { SetGameData("mission_new", 0); }
bool gin::IsNewMission() { return PlayerData::GameData("mission_new") > 0; }

void gin::IndicateMissionComplete() { SetGameData("mission_complete", 1); }
void gin::ClearMissionComplete() { SetGameData("mission_complete", 0); }
bool gin::IsMissionComplete() { return PlayerData::GameData("mission_complete") > 0; }

// The character is ignored: a player has one look, kept by part.
void gin::SetCustomization(int /*character*/, int part, std::string_view id) {
    if (PlayerRecord* const record = PlayerRecord::Current()) record->SetLookPart(part, id);
}

std::string gin::GetCustomization(int /*character*/, int part) {
    const PlayerRecord* const record = PlayerRecord::Current();
    return record ? record->LookPart(part) : "";
}

void gin::GenerateCode() {
    if (PlayerRecord* const record = PlayerRecord::Current()) record->MarkPromoCodeAsGenerated();
    // `IsGeneratedCode` reads this preference, not the record, so it is written even when no
    // player record is there.
    WritePreference("generatedcode", 1);
}

int gin::UseActivityCounter(int type) {
    // `at` throws for a type outside 0 to 3.
    int& counter = activityCounter.at(type);
    // 0 means that the last wait has run out, or that none was drawn yet. This call only starts a
    // new one: after a draw of 12, the twelfth call from here returns 0, and the one after that
    // draws again.
    if (counter == 0) {
        counter = DrawActivityWait(type);
    } else {
        counter = std::max(counter - 1, 0);
        if (type == kHeartActivity && PlayerData::GameData(Scenes::ActiveName() + "_xp") < 1) {
            // The cap works on the countdown: a wait of 100 goes to 99 and then straight to 49.
            counter = std::min(counter, kLongestFirstWait);
        }
    }
    // Calls that only draw a new wait are counted too.
    if (PlayerRecord* const record = PlayerRecord::Current()) record->CountActivity();
    return counter;
}

}  // namespace roam
