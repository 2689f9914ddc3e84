/*
 * Turns happenings in the game into named analytics events, adds the player's present state and
 * hands them to the platform's analytics. Each event built here ends in `Analytics_LogEvent`,
 * which drops it while the backend is not initialized or when the configuration filters its name.
 * Item and unlock events first pass through a shared helper that fixes their parameter order.
 * Usage counters are raised beside the events, so they also grow when an event is dropped. The
 * tutorial's duration needs `Analytics_LogTutorialStart` to have stored a starting point before
 * the completion is logged.
 */
#include <algorithm>
#include <array>

#include "backend/backend_hub.h"
#include "core/backend_log.h"
#include "core/catalogue/catalogue.h"
#include "core/game_data_store.h"
#include "core/player_data.h"
#include "platform/device/device.h"
#include "platform/scene/scenes.h"

namespace roam {
namespace {

constexpr int kTutorialVersion = 2;
// Holds a reading of the total play time in seconds, not a date or a time of day.
constexpr char kTutorialStartKey[] = "tutorial_starttime";

// Reports rely on each event's own spelling of yes and no.
const char* LowerCase(bool answer) { return answer ? "true" : "false"; }
const char* Capitalised(bool answer) { return answer ? "True" : "False"; }

// Reads the scene that is active at the moment of the call, so it can differ from the `source` a
// caller passes in.
AnalyticsParameter SceneName() { return {"scene_name", GameAnalytics::GetFormattedSceneName(Scenes::ActiveName())}; }

// The source is sent as given and only its type is derived: "main" stays "main" and gets the type
// "Title". The parameters in `more` follow these two.
GameAnalytics::Parameters Source(const std::string& source, const GameAnalytics::Parameters& more = {}) {
    GameAnalytics::Parameters all{{"source", source}, {"source_type", GameAnalytics::GetSceneTypeByName(source)}};
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Without item data the price is 0, so a comparison with it finds any balance that is not negative
// sufficient.
int PriceOf(const ItemDescriptor& item) {
    return LocalItemData::Instance() ? LocalItemData::Instance()->GetPrice(&item) : 0;
}

}  // namespace

void GameAnalytics::Analytics_LogEvent(const std::string& eventName, const Parameters& incomeParameters) {
    // Blocked events are not queued, so whatever is logged before initialization is lost.
    if (!hub.bBackendInitialized) return BackendLog::Debug("Not initialized yet. Event blocked - ", eventName);
    if (Analytics_IsEventDisabled(eventName)) return BackendLog::Debug("event disabled - ", eventName);

    const BackendUser& user = hub.user;
    // Either flag is enough: one belongs to the user's record, the other to the hub.
    const bool tester = user.tester || hub.bTesterDetected;
    BackendLog::Debug("LogEvent ", eventName, " at ", GetTotalPlayTimeSec(), tester ? " as Tester" : "");
    // Used only for a registered user. A guest is sent as "guest", with gender "unknown" and age
    // -1, whatever the record holds.
    const char* accountState = user.activated ? "activated" : "registered";
    const char* gender = user.boy ? "boy" : "girl";
    Parameters all{{"hearts", user.hearts},
                   {"total_play_sec", GetTotalPlayTimeSec()},
                   {"reg_state", user.registered ? accountState : "guest"},
                   {"gender", user.registered ? gender : "unknown"},
                   {"age", user.registered ? user.age : -1},
                   {"experiment_id", hub.iExperimentID},
                   {"ab_group", hub.iABGroup},
                   {"tester", tester ? 1 : 0},
                   {"mem_size", Device::SystemMemoryMb()}};
    // Appended without a check for duplicates: a caller's parameter named like one of those above,
    // such as "hearts", would be in the list twice.
    all.insert(all.end(), incomeParameters.begin(), incomeParameters.end());
    Analytics::LogEvent(eventName, all);
}

// The match is exact and case-sensitive, so a filter entry must repeat the event's spelling, as in
// "Mail Unlocked".
bool GameAnalytics::Analytics_IsEventDisabled(const std::string& eventName) const {
    return std::ranges::count(hub.cfg.event_filter, eventName) > 0;
}

// The comparison ignores case, but a name without a replacement comes back with its own: "Main"
// becomes "title", while "TreeHouse" stays as it is.
std::string GameAnalytics::GetFormattedSceneName(const std::string& name) {
    const std::string lower = ToLower(name);
    if (lower == "test_03" || lower == "dollhouse_town") return "town";
    return lower == "main" ? "title" : name;
}

std::string GameAnalytics::GetSceneTypeByName(const std::string& name) {
    // Order matters, since the first piece found decides: "mission_store_1" contains two of them
    // and is a "Mission".
    static constexpr std::array<std::pair<const char*, const char*>, 6> kByPiece{{{"server", "Server"},
                                                                                  {"level_up", "LevelUp"},
                                                                                  {"mission", "Mission"},
                                                                                  {"cheat", "Cheat"},
                                                                                  {"store_", "Store"},
                                                                                  {"dollhouse_", "DollHouse"}}};
    // Formatting comes first, so that "dollhouse_town" has become "town" before the piece
    // "dollhouse_" could claim it.
    const std::string lower = ToLower(GetFormattedSceneName(name));
    if (lower == "town") return "Town";
    if (lower == "title") return "Title";
    if (lower == "treehouse") return "TreeHouse";
    for (const auto& [piece, type] : kByPiece) {
        if (Contains(lower, piece)) return type;
    }
    // Whatever matched nothing counts as a minigame, an empty name included. A new kind of source
    // needs an entry above, or `CountEarnedItem` adds its items to the minigame's.
    return "Minigame";
}

std::string GameAnalytics::GetTutorialStepName(int state) {
    // The position is the distance from `TutorialState::INIT`, so a name inserted in the middle
    // shifts all the later ones. Names are not unique: "SelectItem" is at 9 and at 13.
    static constexpr std::array kNames{"Init",          "ClickOnClouds",   "Welcome",          "ZoomIn",
                                       "JustCollected", "GoToShop",        "CollectHeart",     "ShopWelcome",
                                       "OpenCatalog",   "SelectItem",      "PressBuy",         "CloseCatalog",
                                       "OpenInventory", "SelectItem",      "CloseInventory",   "QuitShop",
                                       "WhereYouLive",  "ToolBox",         "ClickOnStructure", "SelectGrill",
                                       "PlaceGrill",    "CloseToolBox",    "Unknown",          "Unknown",
                                       "HeartsIntro",   "SelectHeartGift", "MeetFamily",       "Finished"};
    // The state INIT + 4 gives index 4, "JustCollected". States before INIT or past the last name
    // give "Unknown".
    const int index = state - static_cast<int>(TutorialState::INIT);
    return index >= 0 && index < std::ssize(kNames) ? kNames[index] : "Unknown";
}

std::string GameAnalytics::GetMissionTypeString(int type) {
    static constexpr std::array kNames{"Unknown", "Play", "GoTo", "Collect"};
    // Zero, negative and too large types all fall back to index 0, "Unknown"; 2 gives "GoTo".
    return kNames[type > 0 && type < std::ssize(kNames) ? type : 0];
}

// Sends the source without the scene type that `Source` adds to experience and heart events.
void GameAnalytics::Analytics_LogCoinEarnings(const std::string& source, int coins, const std::string& building) {
    Analytics_LogEvent("coins_earned", {{"source", source}, {"item_id", building}, {"coins_earned", coins}});
}

void GameAnalytics::Analytics_LogKeyEarnings(const std::string& source, const std::string& building, int keys) {
    Analytics_LogEvent("keys_earned", {{"source", source}, {"item_id", building}, {"keys_earned", keys}});
}

void GameAnalytics::Analytics_LogXPEarnings(const std::string& source, int xp) {
    Analytics_LogEvent("xp_earned", Source(source, {{"xp_earned", xp}}));
}

// The event keeps the sign, while the session totals take the amount: -30 is sent as -30 and adds
// 30 to `heartsSpent`. Zero changes neither total.
void GameAnalytics::Analytics_LogHeartEarnings(const std::string& source, int hearts) {
    Analytics_LogEvent("heart_earned", Source(source, {{"hearts_earned", hearts}}));
    (hearts > 0 ? sessionUsage.heartsEarned : sessionUsage.heartsSpent) += std::abs(hearts);
}

void GameAnalytics::Analytics_LogPassTokenEarnings(const std::string& source, int tokens) {
    Analytics_LogEvent("friendshipPass_token_earned", {{"source", source}, {"token_earned", tokens}});
}

void GameAnalytics::Analytics_LogDailyGift(const std::string& scene, int day, const DollTierDescriptor& doll) {
    Analytics_LogEvent("daily_gift", Source(scene, {{"day_idx", day}, {"item_id", doll.ID}}));
    CountEarnedItem(scene);
}

void GameAnalytics::Analytics_LogHeartGift(const std::string& scene, const ItemDescriptor& item) {
    LogItemEvent("heart_gift", Source(scene), item);
    CountEarnedItem(scene);
}

void GameAnalytics::Analytics_LogItemEarned(const std::string& source, const ItemDescriptor& item, int boxID) {
    LogItemEvent("item_earned", Source(source, {{"box_id", boxID}}), item);
    CountEarnedItem(source);
}

void GameAnalytics::Analytics_LogLevelUP(int level, int itemCount, int coins) {
    Analytics_LogEvent("level_up", {{"new_level", level}, {"items_earned", itemCount}, {"coins_earned", coins}});
}

void GameAnalytics::Analytics_LogItemUsed(const ItemDescriptor& item) { LogItemEvent("item_used", {}, item); }

void GameAnalytics::Analytics_LogItemTried(const ItemDescriptor& item, int minLevel) {
    // Stores the new item and compares it with the previous one in a single step, so only a change
    // of item is reported: trying A, A, B, A sends three events. The item is remembered even if
    // its event is then dropped.
    if (std::exchange(last_item_tried, item.itemID) == item.itemID) return;
    LogItemEvent("item_tried", {}, item,
                 {{"have_coins", LowerCase(hub.user.coins_obsolete >= PriceOf(item))},
                  {"have_level", LowerCase(hub.user.level >= minLevel)},
                  SceneName()});
}

// Having exactly the price counts as enough: 50 hearts for a price of 50 gives "true".
void GameAnalytics::Analytics_LogItemPurchaseFailed(const ItemDescriptor& item, const std::string& reason) {
    LogItemEvent("item_purchase_failed", {}, item,
                 {{"have_hearts", LowerCase(hub.user.hearts >= PriceOf(item))}, {"reason", reason}, SceneName()});
}

void GameAnalytics::Analytics_LogCustomization(const std::string& itemID, int rarity) {
    Analytics_LogEvent("town_customization", {{"item_id", itemID}, {"item_rarity", rarity}});
}

// Sends nothing; it only stores the present play time, in whole seconds, for the completion to
// subtract. Without a data store nothing is kept.
void GameAnalytics::Analytics_LogTutorialStart() {
    if (const Ref<GameDataStore> data = GameDataStore::Instance()) {
        data->SetGameData(kTutorialStartKey, static_cast<int>(GetTotalPlayTimeSec()));
    }
}

void GameAnalytics::Analytics_LogTutorialCompleted(int state) {
    // Must be read before the start is stored anew below. A negative value counts as 0, which
    // makes the duration the whole play time.
    const int began = std::max(0, PlayerData::GameData(kTutorialStartKey));
    Analytics_LogEvent("tutorial_completed", {{"tutorial_version", kTutorialVersion},
                                              {"tutorial_step", state},
                                              {"tutorial_step_name", GetTutorialStepName(state)},
                                              {"tutorial_time_sec", GetTotalPlayTimeSec() - began}});
    // Begins the next measurement here: started at 120 and completed at 300, the event says 180,
    // and a later completion counts from 300.
    Analytics_LogTutorialStart();
}

void GameAnalytics::Analytics_LogTutorialSkipped(int state) {
    Analytics_LogEvent("tutorial_skipped", {{"tutorial_version", kTutorialVersion}, {"tutorial_step", state}});
}

void GameAnalytics::Analytics_LogOffline(const std::string& source, const std::string& sourceID) {
    // The connection flag tells whether the last request for the server's time was answered, so it
    // can lag behind the device's real state.
    Analytics_LogEvent(
        "offline_popup",
        {{"source", source}, {"source_id", sourceID}, {"HaveInternet", Capitalised(hub.bInternetAccess)}});
}

void GameAnalytics::Analytics_LogRewardVideoStarted(const std::string& source) {
    // Set before the event and independent of it, so a filtered event does not disturb the pairing
    // with the close, which passes false.
    Analytics_InventoryPauseOnVideo(true);
    Analytics_LogEvent("advideo_started", {{"source", source}});
}

void GameAnalytics::Analytics_LogRewardVideoClosed(const std::string& source, bool rewarded) {
    Analytics_InventoryPauseOnVideo(false);
    Analytics_LogEvent("advideo_closed", {{"source", source}, {"rewarded", LowerCase(rewarded)}});
}

void GameAnalytics::Analytics_InventoryUnlockPopup(const std::string& source, bool watchVideo, bool adAvailable) {
    Analytics_LogEvent("item_unlock_popup", {{"source", source},
                                             SceneName(),
                                             {"opt_watchvideo", LowerCase(watchVideo)},
                                             {"ad_available", LowerCase(adAvailable)}});
}

void GameAnalytics::Analytics_UnlockItem(const std::string& source, const std::string& rewardType,
                                         const std::string& itemID, const std::string& itemType) {
    LogUnlock("item_unlocked", source, rewardType, itemID, itemType);
}

void GameAnalytics::Analytics_UnlockItem_without_ad(const std::string& source, const std::string& rewardType,
                                                    const std::string& itemID, const std::string& itemType) {
    LogUnlock("item_unlocked_without_ad", source, rewardType, itemID, itemType);
}

void GameAnalytics::Analytics_Unlock_Mail(const std::string& source) {
    Analytics_LogEvent("Mail Unlocked", {{"source", source}, SceneName()});
}

void GameAnalytics::Analytics_LogNewAppPopupAppeared() {
    // Tells only whether there is a promo code, never the code itself.
    Analytics_LogEvent("newapp_popup_open", {{"have_promo_code", Capitalised(!gin::sUserPromoCode.empty())}});
}

void GameAnalytics::Analytics_LogAttributionInstall(const std::string& campaign, const std::string& mediaSource,
                                                    const std::string& status) {
    Analytics_LogEvent("attribution_install",
                       {{"campaign", campaign}, {"media_source", mediaSource}, {"attribution_status", status}});
}

void GameAnalytics::Analytics_LogScratchcardUnlocked(const std::string& location) {
    Analytics_LogEvent("scratchcard_unlocked", {{"location", location}});
}

void GameAnalytics::LogItemEvent(const std::string& eventName, Parameters before, const ItemDescriptor& item,
                                 const Parameters& after) {
    // `before` is the function's own copy and grows into the full list: the caller's leading
    // parameters, the item's properties, then `after`.
    before.insert(before.end(), {{"item_id", item.itemID},
                                 {"item_type", item.type},
                                 {"item_rarity", item.rarity},
                                 {"item_tier", item.tier},
                                 {"item_value", PriceOf(item)}});
    before.insert(before.end(), after.begin(), after.end());
    Analytics_LogEvent(eventName, before);
}

void GameAnalytics::LogUnlock(const std::string& eventName, const std::string& source, const std::string& rewardType,
                              const std::string& itemID, const std::string& itemType) {
    // An unlock also ends the video pause, with or without an ad, so it does not rely on the close
    // having been logged.
    Analytics_InventoryPauseOnVideo(false);
    Analytics_LogEvent(
        eventName,
        {{"source", source}, SceneName(), {"reward_type", rewardType}, {"item_id", itemID}, {"item_type", itemType}});
}

// One item counts for the session and the scene, and for the minigame too if the source has that
// type. Daily gifts, heart gifts and earned items all come through here.
void GameAnalytics::CountEarnedItem(const std::string& source) {
    ++sessionUsage.items;
    ++sceneUsage.items;
    if (GetSceneTypeByName(source) == "Minigame") ++minigameUsage.items;
}

}  // namespace roam
