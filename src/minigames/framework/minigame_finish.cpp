#include "minigames/framework/minigame_finish.h"

#include "backend/backend_hub.h"
#include "progression/mission_system.h"
#include "progression/results/reward_screen.h"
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

void LogMinigameStart(std::string_view game, bool computers) {
    if (const auto analytics = AnalyticsOf(game)) {
        analytics->second->Analytics_LogMinigameStart(analytics->first, static_cast<int>(Entry()), computers, 0);
    }
}

void StartMinigameWithOthers(std::string_view game, bool computers) { LogMinigameStart(game, computers); }

void CloseMinigame(std::string_view game) {
    if (const auto analytics = AnalyticsOf(game)) analytics->second->Analytics_LogMinigameStop(analytics->first);
}

void LogMinigameScore(std::string_view game, int score) {
    if (const std::optional<MinigameRow> row = MinigameTable::Find(game)) LogScore(*row, score);
}

void FinishMinigame(std::string_view game, const MinigameEnd& end) {
    const std::optional<MinigameRow> row = MinigameTable::Find(game);
    if (!row) return;
    if (end.logScore) LogScore(*row, end.score);
    if (!row->mission.empty() && MissionSystem::Instance()) {
        MissionSystem::Instance()->MinigameFinish(row->mission, end.multi, end.won, end.score);
    }
    const std::optional<MinigameReward> reward = end.reward ? end.reward : row->Reward(end.outcome);
    if (reward && RewardScreen::Instance()) {
        RewardScreen::Instance()->SetReward(reward->coin, reward->xp, reward->common, reward->rare, reward->epic);
    }
}

}  // namespace roam
