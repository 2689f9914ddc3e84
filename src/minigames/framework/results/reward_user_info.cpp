/*
 * Drives the player panel of the results screen: the running coin total, the experience bar and
 * the level badge. Starting totals come from the user's record, plus the local player's row in a
 * minigame. From there a timed count moves the shown values towards their targets and redraws the
 * panel in each frame. When the bar fills, flags on `RewardScreen` report the level-up; the panel
 * itself pays nothing and saves nothing.
 */
#include "minigames/framework/results/reward_user_info.h"

#include <optional>

#include "backend/backend_hub.h"
#include "backend/level_definition.h"
#include "core/minigame_table.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/log.h"
#include "platform/math/scalar.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace roam {
namespace {

constexpr float kCountSeconds = 1.2f;

/// The count at `t` (0 to 1) of the way from `from` to `to`, which may lie further apart than an int reaches.
int Between(int from, int to, float t) { return from + TruncateToInt(static_cast<double>(int64_t{to} - from) * t); }

}  // namespace

ROAM_COMPONENT(RewardUserInfo);

void RewardUserInfo::Describe(Type<RewardUserInfo>& type) {
    type.Field("textLevel", &RewardUserInfo::textLevel).Required();
    type.Field("textCoin", &RewardUserInfo::textCoin).Required();
    type.Field("imageXpBar", &RewardUserInfo::imageXpBar).Required();
    type.Field("imageLevelBadge", &RewardUserInfo::imageLevelBadge).Required();
    type.Field("barXPLock", &RewardUserInfo::barXPLock).Required();
    type.Field("startLevel", &RewardUserInfo::startLevel).InspectOnly();
    type.Field("currentLevel", &RewardUserInfo::currentLevel).InspectOnly();
    type.Field("currentXp", &RewardUserInfo::currentXp).InspectOnly();
    type.Field("currentCoin", &RewardUserInfo::currentCoin).InspectOnly();
    type.Method("SetBadge", &RewardUserInfo::SetBadge);
}

void RewardUserInfo::Start() {
    // A game's row may hold coins gathered in play, which the panel starts from.
    bMinigameScene = MinigameTable::OfScene(Scenes::ActiveName()).has_value();
}

// Takes the totals from before the payment, so `SetReward` calls it before it adds the reward to
// the row and the record. Called afterwards, the start would already contain what was won.
void RewardUserInfo::SetStartInfo() {
    const auto hub = BackendHub::Instance();
    if (!hub) return;
    const BackendUser& record = hub->user;
    startLevel = record.level;
    Log::Debug("SetStartInfo");
    const auto lobby = MinigameStartPopup::Instance();
    if (!bMinigameScene || !lobby) {
        startCoin = record.coin;
        startXp = record.xp;
    } else {
        for (const MinigameStartPopup::MinigamePlayer& row : lobby->players) {
            if (!row.bSelf) continue;
            startCoin = AddSaturated(record.coin, row.coin);
            startXp = AddSaturated(record.xp, row.xp);
        }
    }
    currentCoin = startCoin;
    currentXp = startXp;
    currentLevel = startLevel;
    // 1 means that no count is running; a count still under way would overwrite the fresh totals
    // in the next `Update`.
    countTime = 1;
    startInfoSet = true;
    SetBadge(startLevel);
    UpdateInfoPanel();
}

void RewardUserInfo::CountUp(int coins, int xp) {
    fromCoin = currentCoin;
    fromXp = currentXp;
    toCoin = AddSaturated(currentCoin, coins);
    toXp = AddSaturated(currentXp, xp);
    // With nothing to add the count is finished at once, and `Update` stays idle.
    countTime = coins == 0 && xp == 0 ? 1 : 0;
}

void RewardUserInfo::Update() {
    if (countTime >= 1) return;
    // Capped at 1 so that the last step lands exactly on the target. From 100 to 150 coins, 0.6 of
    // the 1.2 seconds gives 0.5 and shows 125.
    countTime = std::min(1.f, countTime + Time::Delta() / kCountSeconds);
    currentCoin = Between(fromCoin, toCoin, countTime);
    currentXp = Between(fromXp, toXp, countTime);
    UpdateInfoPanel();
}

void RewardUserInfo::UpdateInfoPanel() {
    const auto hub = BackendHub::Instance();
    const auto screen = RewardScreen::Instance();
    if (!hub) return;
    // While experience pieces are spawned the lock keeps its present state.
    if (!screen || screen->spawnedXps.empty()) barXPLock->SetActive(hub->user.GetDailyXPRemain() == 0);
    textCoin->SetText(std::to_string(currentCoin));
    xpForNextLevel = hub->GetXPForNextLevel(startLevel + 1);
    // At -1 there is no next threshold: the bar stays empty and no level-up is flagged.
    if (xpForNextLevel == -1) return imageXpBar->SetFillAmount(0);
    // Once the bar has filled, the two levels differ and it is left as it is. Without this the
    // same level-up would be flagged again in each frame of the count.
    if (currentLevel != startLevel) return;
    xpForCurrentLevel = hub->GetXPForNextLevel(currentLevel);
    const int span = std::max(1, xpForNextLevel - xpForCurrentLevel);
    // Thresholds are totals, not amounts per level: with 100 for this level and 300 for the next,
    // 250 experience fills (250 - 100) / 200 = 0.75.
    float fill = static_cast<float>(currentXp - xpForCurrentLevel) / static_cast<float>(span);
    if (fill >= 1) {
        ++currentLevel;
        if (screen) {
            // The first filling sets only `bLevelUp`; a later one sets both flags.
            if (bSecondLevelup) screen->bLevelUpAgain = true;
            screen->bLevelUp = true;
        }
        bSecondLevelup = true;
        Log::Debug("levelup called on info panel, current level: ", currentLevel);
        fill = 1;
    }
    imageXpBar->SetFillAmount(fill);
}

void RewardUserInfo::SwitchLevel() {
    Log::Debug("switchlevel");
    const auto screen = RewardScreen::Instance();
    if (screen && !screen->bMainScreen && !startInfoSet) {
        // A game that paid nothing has not filled the panel: without the record's level its bar would read as full.
        SetStartInfo();
    } else if (screen && !screen->bMainScreen) {
        UpdateInfoPanel();
    } else if (BackendHub::Instance()) {
        // Catching up with the record lets the bar move again once `currentLevel` equals it.
        startLevel = BackendHub::Instance()->user.level;
    }
    SetBadge(startLevel);  // The level reached; `currentLevel` may already be the next one that the bar has filled.
}

void RewardUserInfo::LevelupOnly() {
    if (!BackendHub::Instance()) return;
    // Kept one below `currentLevel`, so that `UpdateInfoPanel` neither refills the bar nor flags
    // another level-up.
    startLevel = BackendHub::Instance()->user.level - 1;
    currentLevel = BackendHub::Instance()->user.level;
    SetBadge(currentLevel);
}

void RewardUserInfo::SetBadge(int level) {
    textLevel->SetText(level > 0 ? std::to_string(level) : "");
    const auto hub = BackendHub::Instance();
    // Without a matching rank the badge picture and text colour stay as they were.
    if (const levelDefinition* rank = hub ? levelDefinition::ForLevel(hub->levelDef, level) : nullptr) {
        imageLevelBadge->sprite = rank->badge_sprite;
        textLevel->color = rank->textColor;
    }
}

}  // namespace roam
