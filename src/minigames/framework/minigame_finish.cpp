#include "minigames/framework/minigame_finish.h"

#include "backend/backend_hub.h"
#include "progression/mission_system.h"
#include "progression/results/reward_screen.h"

namespace roam {

void FinishMinigame(std::string_view game, const MinigameEnd& end) {
    const std::optional<MinigameRow> row = MinigameTable::Find(game);
    if (!row) return;
    if (end.logScore && !row->analytics.empty() && BackendHub::Instance()) {
        BackendHub::Instance()->Analytics_LogMinigameScore(row->analytics, end.score);
    }
    if (!row->mission.empty() && MissionSystem::Instance()) {
        MissionSystem::Instance()->MinigameFinish(row->mission, end.multi, end.won, end.score);
    }
    const std::optional<MinigameReward> reward = end.reward ? end.reward : row->Reward(end.outcome);
    if (reward && RewardScreen::Instance()) {
        RewardScreen::Instance()->SetReward(reward->coin, reward->xp, reward->common, reward->rare, reward->epic);
    }
}

}  // namespace roam
