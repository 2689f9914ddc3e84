/*
 * Checks the ways coins, hearts and collectibles reach the player: buying a building, drops,
 * litter and the minigame's coin bar. The tests act through the same popups and objects as a
 * player, then compare the user's balance, the inventory or the text shown. The building test also
 * restarts the game, to show that the purchase was saved.
 */
#include "app/hud.h"
#include "platform/ui/label.h"
#include "player/dynamic_content.h"
#include "player/hotspot.h"
#include "player/player_controller.h"
#include "progression/economy/coin_bar.h"
#include "progression/economy/collectible_drop.h"
#include "progression/economy/town_pickup.h"
#include "progression/rewards_test.h"

namespace roam {
namespace {

class EconomyTest : public RewardsTest {
protected:
    // The lot is neither free nor unlocked in the scene, so a door found open after a restart can
    // only come from the save.
    static constexpr char kLockedLot[] =
        "- {use: town/lot, name: hospital, with: {scene: dollhouse_hospital, free: false},"
        "   at: [12, -6], DynamicContent: {buildingLocked: true}}";

    static Ref<ActionIcon> Door() { return Scenes::Find<DynamicContent>()->lockedbuilding; }

    // Sets the balance outright instead of adding to it, so each attempt starts from a known sum.
    // The half second gives the popup time to open before its button is tapped.
    void TryToBuyWith(int coins) {
        User().coin = coins;
        main_ui::Instance()->ShowBuildingUnlock(Door());
        RunFor(0.5f);
        Tap("unlock_popup/panel/content/buy");
    }
};

TEST_F(EconomyTest, ABuildingIsPaidForOnceAndOpensWithoutAnIndicator) {
    StartGame(kLockedLot);
    // One coin short of the price of 100: nothing may be taken and the lock stays.
    TryToBuyWith(99);
    EXPECT_EQ(User().coin, 99);
    EXPECT_TRUE(Door()->bLocked);
    RunFor(0.5f);
    Tap("coins_ok");

    TryToBuyWith(100);
    EXPECT_EQ(User().coin, 0);
    EXPECT_FALSE(Door()->bLocked);
    // The building is already open, so a third attempt must leave the balance alone.
    TryToBuyWith(100);
    EXPECT_EQ(User().coin, 100);

    Restart();
    StartGame(kLockedLot);
    EXPECT_FALSE(Door()->bLocked);
    EXPECT_FALSE(Scenes::FindByName("price_tag") && Scenes::FindByName("price_tag")->IsActive());
}

TEST_F(EconomyTest, DropsThatNobodyTapsCollectThemselves) {
    StartGame();
    // A copy, not a reference, so it keeps the balances from before the drops.
    const BackendUser before = User();
    for (const char* kind : {"heart", "coin", "xp"}) Spawn(std::string("{at: [8, 0], use: rewards/") + kind + "_drop}");
    RunFor(14);
    EXPECT_FALSE(Scenes::Find<CollectibleDrop>());
    EXPECT_EQ(User().hearts, before.hearts + 1);
    EXPECT_EQ(User().coin, before.coin + 1);
    EXPECT_EQ(User().xp, before.xp + 1);
}

TEST_F(EconomyTest, LitterAppearsCountsOnceAndComesBack) {
    LoadScene("test_room_01");
    RunFor(1);
    // Spawned far from the player, so that it is not collected before it has appeared.
    const Ref<Object> can = Spawn("{use: rewards/trash_can, at: [100, 100]}");
    RunFor(1.1f);
    EXPECT_FALSE(can->Find<collectible>()->bOff);
    // The first pass collects the can. The second finds it switched off and must not count it
    // again.
    for (int pass = 0; pass < 2; ++pass) {
        can->SetPosition(PlayerControlMain::Local()->object->Position());
        Step(3);
        can->SetPosition({100, 100, 0});
        Step(3);
    }
    EXPECT_EQ(gin::GetCountInInventory(gin::ItemType::COLLECTIBLE, "trash_can"), 1);
    EXPECT_TRUE(RunUntil([&] { return !can->Find<collectible>()->bOff; }, 61));
}

TEST_F(EconomyTest, TheMinigameBarAddsUpGainsAtItsClipsEvent) {
    UiCoinBar& bar = *Spawn("{use: counters/collected}", Spawn("{use: ui/canvas}"))->Find<UiCoinBar>();
    Step();
    bar.ShowCoin(3);
    bar.ShowCoin(3);
    // Both gains are known to the bar but not shown until the clip's event, which must then add 3
    // + 3 and not keep only the last.
    EXPECT_EQ(bar.number->Text(), "0");
    RunFor(1);
    EXPECT_EQ(bar.number->Text(), "6");
}

}  // namespace
}  // namespace roam
