/*
 * Drives the older results panel through its reward tiers, a payment on a day whose experience is
 * used up, and the guard against paying one player's row twice. The fixture spawns the panel from
 * inline content into the tictactoe scene, and the tests call SetReward and SetDisplay on it
 * directly. They then compare what the panel noted with what reached the user held by the backend
 * hub.
 */
#include "backend/backend_hub.h"
#include "core/game_state.h"
#include "minigames/framework/minigame_results_panel.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/scene/scenes.h"
#include "platform/ui/label.h"
#include "support/engine_test.h"

namespace roam {
namespace {

/// The older results panel in a game's scene, with its three boxes.
class ResultsPanelTest : public EngineTest {
protected:
    ResultsPanelTest() {
        // The box template goes in before the restart and the scenes, so that it can be found when
        // the panel names it in rewardBoxPrefabs.
        AddContent("templates/older_box.yaml", R"(
Animator: {controller: {once: {one_reward: pop, two_reward: pop, item_reward: pop}}}
MinigameRewardBox: {rewardOneAmount: one, rewardTwoAmount: two}
children:
  - {name: one, Widget: {size: [100, 50]}, Label: {text: ""}}
  - {name: two, Widget: {size: [100, 50]}, Label: {text: ""}}
)");
        Restart();
        LoadScene("main");
        LoadScene("tictactoe");
        panel = Spawn(R"(
name: older_results
Animator: {controller: {params: {active: false, single: false, boat_layout: false}}}
MinigameResultsPanel:
  rewardBoxPrefabs: [older_box, older_box, older_box]
  rewardAnchor: anchor
  placeTiers: [3]
  otherPlaceTier: 0
  pairGame: true
children: [{name: anchor}]
)")
                    ->Find<MinigameResultsPanel>();
    }

    Ref<MinigameResultsPanel> panel;
};

TEST_F(ResultsPanelTest, EachTierPaysItsCoinsAndExperienceInItsBox) {
    const std::pair<int, MinigameResultsPanel::Tier> cases[] = {
        {0, {0, 1, 1}}, {1, {0, 2, 2}}, {2, {0, 4, 4}}, {3, {1, 6, 8}}, {4, {2, 8, 16}},
    };
    for (const auto& [tier, paid] : cases) {
        const MinigameResultsPanel::Tier shown = MinigameResultsPanel::TierReward(tier);
        EXPECT_EQ(shown.box, paid.box) << tier;
        EXPECT_EQ(shown.coins, paid.coins) << tier;
        EXPECT_EQ(shown.xp, paid.xp) << tier;
    }
    // placeTiers holds one entry, so place 1 gets tier 3 and place 2 falls back to otherPlaceTier,
    // 0. Place 0 is no place and gives no tier at all.
    EXPECT_EQ(panel->PlaceTier(1), 3);
    EXPECT_EQ(panel->PlaceTier(2), 0);
    EXPECT_EQ(panel->PlaceTier(0), std::nullopt);
}

TEST_F(ResultsPanelTest, WithoutExperienceLeftTodayOnlyTheCoinsArePaid) {
    const Ref<BackendHub> hub = BackendHub::Instance();
    // An amount far over the allowance and today's date go together; the assert makes sure that
    // nothing remains before the tier is paid.
    hub->user.daily_xp = 1'000'000;
    hub->user.last_xp_date = BackendUser::FormatDateTimeTo_yyyyMMdd(gin::GetServerBasedLocalTime());
    ASSERT_EQ(hub->user.GetDailyXPRemain(), 0);
    const int coins = hub->user.coin;
    const int before = panel->minigameXp;
    panel->SetReward(3);
    EXPECT_EQ(panel->rewardCoin, 6);
    EXPECT_EQ(panel->rewardXp, 0);
    EXPECT_EQ(panel->minigameXp, before + 8) << "the game's own experience grows all the same";
    EXPECT_EQ(hub->user.coin, coins + 6);
    const Ref<MinigameRewardBox> box = panel->currentReward->Find<MinigameRewardBox>();
    EXPECT_EQ(box->animType, MinigameRewardBox::kCoinsOnly);
}

TEST_F(ResultsPanelTest, TheWinnersPlaceIsRewardedOnceUntilTheGameGoesOn) {
    panel->SetDisplay(0, "Pat", 1, true);
    EXPECT_TRUE(panel->wonTwoPlayerGame);
    EXPECT_EQ(panel->rewardCoin, 6);
    panel->SetReward(0);
    panel->SetDisplay(0, "Pat", 1, true);
    // The direct SetReward(0) has brought rewardCoin from 6 down to 1, so a row that paid again
    // would show 6 here.
    EXPECT_EQ(panel->rewardCoin, 1) << "a second row of the same player pays nothing more";
    panel->Continue();
    EXPECT_FALSE(panel->bRewardAlreadyGiven);
}

}  // namespace
}  // namespace roam
