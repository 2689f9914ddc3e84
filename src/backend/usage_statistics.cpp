/*
 * Turns play into analytics events: sessions, scenes, panels, worn items and minigames are counted
 * in small records and reported when a stretch ends. Sessions, scenes and panels are timed with
 * GetTotalPlayTimeSec, whose running stretch is folded into the total on pause and begun anew on
 * resume, so time in the background stays out. A change of scene begins with StartLoadLocation,
 * which closes the old scene's count, and ends with SaveLastLocation, which opens the new one. The
 * events session_finished and scene_unloaded wait until a cold start has been reported.
 */
#include <algorithm>
#include <array>

#include "backend/backend_hub.h"
#include "backend/worn_look.h"
#include "core/backend_log.h"
#include "core/hud_state.h"
#include "core/scene_names.h"
#include "platform/device/clock.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/storage/preferences.h"

namespace roam {
namespace {

constexpr int kShortestReportedStaySec = 30;
constexpr int kLongStaySec = 180;
constexpr float kItemReportSeconds = 300;
constexpr int kLongestOpponentWaitSec = 600;

// Each name serves twice in item_stat: "hat" carries the item and "hat_time" its seconds, so
// renaming one here renames both parameters.
constexpr std::array<std::pair<const char*, CharacterPart>, 6> kWornParts{{{"hair", CharacterPart::HAIR},
                                                                           {"clothing", CharacterPart::CLOTHING},
                                                                           {"accessory", CharacterPart::ACCESSORY},
                                                                           {"hat", CharacterPart::HAT},
                                                                           {"shoe", CharacterPart::SHOE},
                                                                           {"necklace", CharacterPart::NECKLACE}}};

// Cuts off the fraction: 2999 ms gives 2. The result is negative when the clock has been set back
// past `moment`, so session, scene and opponent-wait lengths are clamped or range-checked.
int64_t WholeSecondsSince(DateTime moment) { return (Clock::UtcNow() - moment).TotalMilliseconds() / 1000; }

}  // namespace

// The total holds the finished stretches and login_time marks the start of the running one; the
// two must change together.
int64_t GameAnalytics::GetTotalPlayTimeSec() const { return total_play_time_sec + WholeSecondsSince(login_time); }

void GameAnalytics::StartPlayClock() {
    login_time = Clock::UtcNow();
    total_play_time_sec = Preferences::GetInt("total_play_time_sec");
}

void GameAnalytics::PausePlayClock(bool quitting) {
    // Banks the minigame's current stretch even when quitting; ResumePlayClock then moves `began`,
    // so the time away is not added.
    minigameUsage.earlierSec += WholeSecondsSince(minigameUsage.began);
    if (quitting) return;
    Analytics_LogSessionEnd(true);
    // The total must be taken before login_time moves, or the running stretch is lost. With 500 s
    // stored and 40 s running it becomes 540, and the reading is still 540 right after the next
    // line.
    total_play_time_sec = GetTotalPlayTimeSec();
    login_time = Clock::UtcNow();
}

void GameAnalytics::ResumePlayClock() {
    // The clock restarts before the session is logged, so that the new session's startSec leaves
    // out the time away.
    login_time = minigameUsage.began = Clock::UtcNow();
    Analytics_LogSessionStart(false);
}

void GameAnalytics::Analytics_LogSessionStart(bool bColdStart) {
    // Lets through the first cold start and, after it, only resumes. A resume before any cold
    // start compares false with false and a second cold start true with true, so both return.
    if (bColdStart == bColdStartReported) return;
    bColdStartReported = true;
    Analytics_LogEvent("session_started", {{"type", bColdStart ? "cold_start" : "resume"}});
    sessionUsage.startSec = bColdStart ? 0 : GetTotalPlayTimeSec();
}

void GameAnalytics::Analytics_LogSessionEnd(bool bBackgrounded) {
    const int64_t length = GetTotalPlayTimeSec() - sessionUsage.startSec;
    // A negative length is logged here and sent as 0 below.
    if (length < 0) BackendLog::Info("WARNING Negative session length detected!");
    Parameters report{{"type", bBackgrounded ? "backround" : "quit"},
                      {"session_time_sec", std::max<int64_t>(0, length)}};
    if (bColdStartReported) {
        report.insert(report.end(), {{"items_earned", sessionUsage.items},
                                     {"hearts_earned", sessionUsage.heartsEarned},
                                     {"hearts_spent", sessionUsage.heartsSpent}});
        Analytics_LogEvent("session_finished", report);
    } else if (!bBackgrounded && !hub.bPlayButtonPressed) {
        Analytics_LogEvent("quit_before_play", report);
    }
    // Clears the session's counts whether or not an event went out, and lets the next length start
    // from here.
    sessionUsage = {.startSec = GetTotalPlayTimeSec()};
}

void GameAnalytics::StartLoadLocation(const std::string& scene_name) {
    const bool isFirst = sceneSwitch.target.empty();
    // The old scene must still be the active one here, since its name is read from Scenes. The
    // first switch has no scene to close and gives "title" as its origin.
    if (!isFirst) Analytics_LogSceneUnload(Scenes::ActiveName(), scene_name);
    sceneSwitch = {.began = Clock::UtcNow(), .target = scene_name, .origin = isFirst ? "title" : Scenes::ActiveName()};
}

void GameAnalytics::SaveLastLocation(const std::string& /*scene_name*/, bool bReconnectOnly) {
    // Without a switch there is no start time to measure from, and a mere reconnect loads no new
    // scene. What is reported is the target kept by StartLoadLocation, not the argument.
    if (sceneSwitch.target.empty() || bReconnectOnly) return;
    const auto seconds = static_cast<float>((Clock::UtcNow() - sceneSwitch.began).TotalSeconds());
    Analytics_LogSceneLoad(sceneSwitch.target, seconds, sceneSwitch.origin);
}

void GameAnalytics::Analytics_LogSceneLoad(const std::string& scene, float loadingSeconds, const std::string& origin) {
    Analytics_LogEvent("scene_loaded", {{"scene_name", GetFormattedSceneName(scene)},
                                        {"scene_type", GetSceneTypeByName(scene)},
                                        {"scene_origin", GetFormattedSceneName(origin)},
                                        {"loading_time_sec", loadingSeconds}});
    // Counting begins only now, so the loading time does not enter the scene's playing time.
    RestartSceneUsage();
    if (scene == kTownScene) hub.bVersionChecked = true;
    bSceneLoaded = true;
    if (hub.bBackendInitialized) SetCurrentScreen(scene, "Scene");
}

void GameAnalytics::Analytics_LogSceneUnload(const std::string& scene, const std::string& target) {
    const int64_t played = std::max<int64_t>(0, GetTotalPlayTimeSec() - sceneUsage.startSec);
    // "AppQuit" and "AppPause" stand for no scene. With them a stay under 30 s returns early and
    // keeps its counters, so a pause at 20 s lets the same stay run on; a change to a real scene
    // is reported however short the stay was.
    if (target != "AppQuit" && target != "AppPause") {
        bSceneLoaded = false;
    } else if (played < kShortestReportedStaySec) {
        return;
    }
    // Must come before the counters restart and while the old scene is active, because ui_stat
    // carries the active scene's name.
    Analytics_FlushUIStat();
    if (bColdStartReported) {
        Analytics_LogEvent("scene_unloaded", {{"scene_name", GetFormattedSceneName(scene)},
                                              {"scene_type", GetSceneTypeByName(scene)},
                                              {"scene_target", GetFormattedSceneName(target)},
                                              {"activity_count", sceneUsage.activities},
                                              {"hearts_earned", hub.user.hearts - sceneUsage.heartsAtStart},
                                              {"items_earned", sceneUsage.items},
                                              {"playing_time_sec", played}});
    }
    RestartSceneUsage();
}

void GameAnalytics::Analytics_LogSceneStatIfNeeded() {
    if (!bColdStartReported || !bSceneLoaded || Scenes::ActiveName() == "empty") return;
    Analytics_FlushUIStat();
    // Reports a long stay in parts: at 200 s it is sent and counting restarts, while at exactly
    // 180 s it goes on. The scene stays marked as loaded, and the second flush inside finds no
    // visits to send.
    if (GetTotalPlayTimeSec() - sceneUsage.startSec > kLongStaySec) {
        Analytics_LogSceneUnload(Scenes::ActiveName(), "AppPause");
    }
}

void GameAnalytics::RestartSceneUsage() {
    sceneUsage = {.startSec = GetTotalPlayTimeSec(), .heartsAtStart = hub.user.hearts};
}

void GameAnalytics::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    // A screen view goes out only when the name or the class differs from the last one sent.
    if (screenName == lastScreenName && screenClass == lastScreenClass) return;
    lastScreenName = screenName;
    lastScreenClass = screenClass;
    Analytics::LogEvent(Analytics::kScreenView, {{Analytics::kScreenName, screenName}, {"screen_class", screenClass}});
}

void GameAnalytics::OpenPanel(PanelUsage& panel) {
    panel.opened = true;
    panel.openSec = GetTotalPlayTimeSec();
    ui_stat_paused = false;
}

// Ends a visit, or only its timing while a video has the statistics paused. Opened at 100, paused
// at 130, resumed at 160 and closed at 180, a panel gets 30 + 20 = 50 s and one visit. Call it
// once for each opening, since a further call would count another visit.
void GameAnalytics::ClosePanel(PanelUsage& panel) {
    if (panel.openSec > 0) panel.visitSec += GetTotalPlayTimeSec() - std::exchange(panel.openSec, -1);
    if (ui_stat_paused) return;  // The visit goes on after the video.
    panel.opened = false;
    panel.totalSec += std::exchange(panel.visitSec, 0);
    ++panel.visits;
}

void GameAnalytics::Analytics_PauseUIStat() {
    ui_stat_paused = true;
    for (PanelUsage* panel : {&inventoryUsage, &townEditorUsage}) {
        // The check of openSec keeps a second pause from adding time twice.
        if (panel->opened && panel->openSec >= 0) {
            panel->visitSec += GetTotalPlayTimeSec() - std::exchange(panel->openSec, -1);
        }
    }
}

void GameAnalytics::Analytics_ResumeUIStat() {
    ui_stat_paused = false;
    for (PanelUsage* panel : {&inventoryUsage, &townEditorUsage}) {
        // Overwrites the start of the timing, so it must follow a pause; otherwise the seconds
        // since opening are dropped. Analytics_InventoryPauseOnVideo checks ui_stat_paused for
        // this.
        if (panel->opened) panel->openSec = GetTotalPlayTimeSec();
    }
}

void GameAnalytics::Analytics_InventoryPauseOnVideo(bool bPaused) {
    if (!inventoryUsage.opened && !townEditorUsage.opened) return;
    if (bPaused) {
        Analytics_PauseUIStat();
    } else if (ui_stat_paused) {
        Analytics_ResumeUIStat();
    }
}

void GameAnalytics::Analytics_FlushUIStat() {
    if (inventoryUsage.visits > 0 || townEditorUsage.visits > 0) {
        Analytics_LogEvent("ui_stat", {{"inventory_open_count", inventoryUsage.visits},
                                       {"inventory_time_sec", inventoryUsage.totalSec},
                                       {"towneditor_open_count", townEditorUsage.visits},
                                       {"towneditor_time_sec", townEditorUsage.totalSec},
                                       {"scene_name", GetFormattedSceneName(Scenes::ActiveName())}});
    }
    // Only finished visits are cleared. A panel that is still open keeps openSec and visitSec, and
    // its whole visit lands in the report after it closes.
    for (PanelUsage* panel : {&inventoryUsage, &townEditorUsage}) panel->totalSec = panel->visits = 0;
}

void GameAnalytics::CountWornItems() {
    HudState* const hud = HudState::Current();
    if (!hud || !hud->targetDoll) return;
    // Runs once a frame. Frames without a target doll do not move the timer, so the 300 s between
    // reports are seconds with a doll.
    fItemStatsTimer += Time::Delta();
    if (const auto look = hud->targetDoll->Find<WornLook>()) {
        Analytics_LogActiveDoll(look->WornDollID());
        for (const auto& [name, part] : kWornParts) RecordItemStat(name, look->WornPart(part));
    }
    if (fItemStatsTimer <= kItemReportSeconds) return;
    Analytics_SendItemStat();
    fItemStatsTimer = 0;
}

// The frame that first sees an item on a part only adds a record with no time; the frames after it
// add their length. Three frames of 0.02 s thus give 0.04 s. Bare parts are recorded as well,
// under an empty item.
void GameAnalytics::RecordItemStat(const std::string& sPartID, const std::string& sItemID) {
    const auto record = std::ranges::find_if(
        itemStats, [&](const item_analytics& seen) { return seen.part_id == sPartID && seen.item_id == sItemID; });
    if (record == itemStats.end()) return itemStats.push_back({.part_id = sPartID, .item_id = sItemID});
    if (record->bLastUsed) {
        record->time += Time::Delta();
        return;
    }
    for (item_analytics& other : itemStats) {
        if (other.part_id == sPartID) other.bLastUsed = &other == &*record;
    }
}

const item_analytics* GameAnalytics::MostUsed(const std::string& sPartID) const {
    const item_analytics* best = nullptr;
    for (const item_analytics& record : itemStats) {
        // Starts from 0, so a record without time cannot win, and a tie goes to the one seen
        // first. The pointer holds only until itemStats changes.
        if (record.part_id == sPartID && record.time > (best ? best->time : 0)) best = &record;
    }
    return best;
}

std::string GameAnalytics::GetMostUsedItem(const std::string& sPartID) const {
    const item_analytics* best = MostUsed(sPartID);
    return best ? best->item_id : "NA";
}

float GameAnalytics::GetMostUsedItemTime(const std::string& sPartID) const {
    const item_analytics* best = MostUsed(sPartID);
    return best ? best->time : 0;
}

void GameAnalytics::Analytics_SendItemStat() {
    if (itemStats.empty()) return;
    Parameters report;
    const auto add = [&](const std::string& part) {
        report.insert(report.end(), {{part, GetMostUsedItem(part)}, {part + "_time", GetMostUsedItemTime(part)}});
    };
    // The doll is not among kWornParts and is added by itself, under the same pair of names.
    add("doll");
    for (const auto& worn : kWornParts) add(worn.first);
    Analytics_LogEvent("item_stat", report);
    itemStats.clear();
}

void GameAnalytics::Analytics_LogMinigameWaitForOpponent() { opponentWaitBegan = Clock::UtcNow(); }

// Replaces the whole record, so the run before must be stopped first or it gets no
// minigame_finished. Types 2 to 4 count as two players, the rest as one.
void GameAnalytics::Analytics_LogMinigameStart(const std::string& minigame_name, int type, bool bAIOpponent,
                                               int minigame_level) {
    const bool withOpponent = type >= 2 && type <= 4;
    const int64_t waited = WholeSecondsSince(opponentWaitBegan);
    minigameUsage = {.name = minigame_name,
                     .players = withOpponent ? 2 : 1,
                     .level = minigame_level,
                     .began = Clock::UtcNow(),
                     .opponentWaitSec = withOpponent && waited >= 0 && waited <= kLongestOpponentWaitSec ? waited : 0,
                     .opponentType = bAIOpponent ? "ai" : "player",
                     .heartsAtStart = hub.user.hearts};
    Analytics_LogEvent("minigame_started", {{"minigame_name", minigame_name},
                                            {"minigame_players", minigameUsage.players},
                                            {"opponent_type", minigameUsage.opponentType},
                                            {"opponent_wait_sec", minigameUsage.opponentWaitSec}});
}

void GameAnalytics::Analytics_LogMinigameScore(const std::string& minigame_name, int score) {
    // A score for a game that is not running is ignored. The last score wins, and 0 already makes
    // the run "completed", since only the initial -1 means none came.
    if (minigame_name == minigameUsage.name) minigameUsage.score = score;
}

void GameAnalytics::Analytics_LogMinigameStop(const std::string& minigame_name) {
    if (minigame_name != minigameUsage.name) return;
    // Emptying the record first makes a second stop for the same game return at the name check.
    const MinigameUsage run = std::exchange(minigameUsage, {});
    Analytics_LogEvent("minigame_finished", {{"minigame_name", run.name},
                                             {"minigame_status", run.score < 0 ? "cancelled" : "completed"},
                                             {"minigame_players", run.players},
                                             {"minigame_duration_sec", WholeSecondsSince(run.began) + run.earlierSec},
                                             {"minigame_level", run.level},
                                             {"hearts_earned", hub.user.hearts - run.heartsAtStart},
                                             {"items_earned", run.items},
                                             {"minigame_score", run.score},
                                             {"opponent_type", run.opponentType},
                                             {"opponent_wait_sec", run.opponentWaitSec}});
}

}  // namespace roam
