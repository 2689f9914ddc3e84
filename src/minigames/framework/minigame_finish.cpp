#include "minigames/framework/minigame_finish.h"

#include "backend/backend_hub.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/log.h"
#include "platform/scene/scenes.h"
#include "progression/mission_system.h"
#include "sharedplay/net_system.h"

namespace roam {

namespace {

void LogScore(const MinigameRow& row, int score) {
    if (!row.analytics.empty() && BackendHub::Instance()) {
        BackendHub::Instance()->Analytics_LogMinigameScore(row.analytics, score);
    }
}

/// The row's analytics name and the hub that hears it, or nothing when either is missing.
std::optional<std::pair<std::string, Ref<BackendHub>>> AnalyticsOf(std::string_view game) {
    const std::optional<MinigameRow> row = MinigameTable::Find(game);
    const Ref<BackendHub> hub = BackendHub::Instance();
    if (!row || row->analytics.empty() || !hub) return std::nullopt;
    return std::pair{row->analytics, hub};
}

eNetworkMinigameType Entry() {
    const Ref<NetSystem> net = NetSystem::Instance();
    return net ? net->next_type : eNetworkMinigameType::Single;
}

}  // namespace

void OpenMinigame(std::string_view game) {
    const auto analytics = AnalyticsOf(game);
    if (!analytics) return;
    const auto& [name, hub] = *analytics;
    const eNetworkMinigameType entry = Entry();
    if (entry == eNetworkMinigameType::Single) {
        hub->Analytics_LogMinigameStart(name, static_cast<int>(entry), false, 0);
    } else {
        hub->Analytics_LogMinigameWaitForOpponent();
    }
}

void LogMinigameStart(std::string_view game, bool computers, int level) {
    if (const auto analytics = AnalyticsOf(game)) {
        analytics->second->Analytics_LogMinigameStart(analytics->first, static_cast<int>(Entry()), computers, level);
    }
}

void StartMinigameWithOthers(std::string_view game, bool computers) { LogMinigameStart(game, computers); }

void CloseMinigame(std::string_view game) {
    if (const auto analytics = AnalyticsOf(game)) analytics->second->Analytics_LogMinigameStop(analytics->first);
}

void LogMinigameScore(std::string_view game, int score) {
    if (const std::optional<MinigameRow> row = MinigameTable::Find(game)) LogScore(*row, score);
}

/// The local player's row keeps what the results screen shows of the game.
void KeepInOwnRow(const MinigameEnd& end) {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    if (!lobby) return;
    for (MinigameStartPopup::MinigamePlayer& row : lobby->players) {
        if (!row.bSelf) continue;
        row.score = end.score;
        if (end.result) row.result = *end.result;
    }
}

void FinishMinigame(std::string_view game, const MinigameEnd& end) {
    const std::optional<MinigameRow> row = MinigameTable::Find(game);
    if (!row) return;
    KeepInOwnRow(end);
    if (end.logScore) LogScore(*row, end.score);
    if (!row->mission.empty() && MissionSystem::Instance()) {
        MissionSystem::Instance()->MinigameFinish(row->mission, end.multi, end.won, end.score);
    }
    const std::optional<MinigameReward> reward = end.reward ? end.reward : row->Reward(end.outcome);
    if (reward && RewardScreen::Instance()) {
        RewardScreen::Instance()->SetReward(reward->coin, reward->xp, reward->common, reward->rare, reward->epic);
    }
}

void ShowMinigameResults(std::string_view ending, bool newBest) {
    const Ref<RewardScreen> screen = RewardScreen::Instance();
    if (!screen) return;
    const std::string scene = Scenes::ActiveName();
    const std::optional<MinigameRow> row = MinigameTable::OfScene(scene);
    const std::optional<ResultsLayout> layout = row ? row->Layout(ending) : std::nullopt;
    if (!layout) return Log::Error("The minigame row of ", scene, " gives no results layout for \"", ending, "\"");
    // The reward step fills the centre from the row; a game without a reward still shows its score.
    if (!screen->bRewardAlreadyGiven) screen->SetReward(0, 0, 0, 0, 0);
    screen->Activate(*layout, newBest);
}

void EndMinigame(std::string_view game, const MinigameEnd& end) {
    FinishMinigame(game, end);
    ShowMinigameResults(end.ending, end.newBest);
}

}  // namespace roam
