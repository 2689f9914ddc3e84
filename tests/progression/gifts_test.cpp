/*
 * Checks gifts from the opening of the boxes to what is left after a restart, together with the
 * daily calendar and the reveal pages that follow some gifts. Most tests open the gift screen, tap
 * its boxes and collect, then compare the user's balances with those read before. The random
 * content of a box is replaced by coins where a test needs a known sum. A restart stands for the
 * game being killed, so what is checked after it comes from the save.
 */
#include <set>

#include "app/hud.h"
#include "platform/math/random.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "player/follow_cam.h"
#include "progression/economy/coin_panel.h"
#include "progression/gifts/gift_screen.h"
#include "progression/gifts/reward_box.h"
#include "progression/rewards_test.h"

namespace roam {
namespace {

class GiftsTest : public RewardsTest {
protected:
    /// Opens the three boxes of a gift, each of which gives coins.
    GiftScreen& OpenCoinBoxes(int tapsEach = 1) {
        GiftScreen& screen = *GiftScreen::Instance();
        screen.OpenGiftScreen(0);
        // The boxes need this time to arrive before they can be tapped.
        RunFor(3);
        for (const Ref<RewardBox>& box : screen.rewardBoxes) {
            // Set before the tap, since the reward is handed out when the box opens.
            box->isCoin = true;
            for (int tap = 0; tap < tapsEach; ++tap) Tap(box->object);
        }
        RunFor(1);
        return screen;
    }
};

TEST_F(GiftsTest, ABoxGivesItsRewardOnceHoweverOftenItIsTapped) {
    StartGame();
    const int coins = User().coin;
    OpenCoinBoxes(3);
    Tap("collect_gifts");
    RunFor(2);
    // Nine taps on three boxes, but only three payments.
    EXPECT_EQ(User().coin, coins + 3 * RewardBox::kCoinAmount);
    EXPECT_FALSE(HudState::Current()->Flag("hide"));
    EXPECT_FALSE(Scenes::Find<RewardBox>());
}

TEST_F(GiftsTest, CoinsArePaidAsTheyAreCollectedAndTheCounterCountsUpToThemAfterTheScreen) {
    StartGame();
    const int coins = User().coin;
    const int won = GiftScreen::kBoxCount * RewardBox::kCoinAmount;
    const GiftScreen& screen = OpenCoinBoxes();
    Tap("collect_gifts");
    // Read right after the tap, with no time run: the balance is paid at once, and only the
    // counter lags behind.
    EXPECT_EQ(User().coin, coins + won);
    // Shown only once the screen has gone, counting up from the balance before.
    EXPECT_EQ(coin_panel::Instance()->current_coin, coins);
    ASSERT_TRUE(RunUntil([&] { return coin_panel::Instance()->current_coin > coins; }));
    EXPECT_FALSE(screen.bActive);
    // Caught on its way up, which shows that the counter climbs and does not jump to the new
    // balance.
    EXPECT_LT(coin_panel::Instance()->current_coin, coins + won);
    ASSERT_TRUE(RunUntil([&] { return coin_panel::Instance()->current_coin == coins + won; }));

    // Killed as soon as they are collected, the coins stay.
    OpenCoinBoxes();
    Tap("collect_gifts");
    // No time passes between collecting and the restart, so the payment must already be saved.
    // With the first gift that makes twice the winnings.
    Restart();
    StartGame();
    EXPECT_EQ(User().coin, coins + 2 * won);
}

TEST_F(GiftsTest, EveryBoxShowsItsThingsOwnPictureGardenThingsToo) {
    StartGame();
    GiftScreen& screen = *GiftScreen::Instance();
    // Gathers the types that were drawn, so that the test fails if its seeds never reach a garden
    // thing.
    std::set<std::string> kinds;
    for (int seed = 1; seed <= 6; ++seed) {
        Random::Seed(seed);
        screen.OpenGiftScreen(0);
        RunFor(3);
        ASSERT_EQ(screen.items.size(), static_cast<size_t>(GiftScreen::kBoxCount));
        for (int i = 0; i < GiftScreen::kBoxCount; ++i) {
            const ItemDescriptor& item = *screen.items[i].item;
            kinds.insert(item.type);
            ASSERT_TRUE(screen.rewardBoxes[i]);
            EXPECT_TRUE(screen.rewardBoxes[i]->itemSprite) << item.itemID;
            EXPECT_NE(screen.rewardBoxes[i]->itemSprite, screen.missingItemIconSprite)
                << "seed " << seed << ": " << item.type << " " << item.itemID;
        }
        // Once the pictures are checked, the boxes are turned into coins, so the drawn rewards are
        // not given and each seed ends in the same way.
        for (const Ref<RewardBox>& box : screen.rewardBoxes) {
            box->isCoin = true;
            Tap(box->object);
        }
        RunFor(1);
        Tap("collect_gifts");
        // The screen and its boxes must both be gone, or the next seed would open a gift on top of
        // this one.
        ASSERT_TRUE(RunUntil([&] { return !screen.bActive && !Scenes::Find<RewardBox>(); }));
    }
    EXPECT_TRUE(kinds.contains("garden")) << "the seeds give no garden thing, so this shows nothing";
}

TEST_F(GiftsTest, AHeartBoxGivesOnlyHeartsAndFreesTheCameraForTheThreeBoxes) {
    StartGame();
    GiftScreen& screen = *GiftScreen::Instance();
    const size_t owned = OwnedCount();
    const int hearts = User().hearts;
    // A number above zero asks for a heart box worth that many hearts, here 10. The usual three
    // boxes follow it.
    screen.OpenGiftScreen(10);
    RunFor(3);
    EXPECT_TRUE(FollowCam::Instance()->bDisableScroll);
    Tap(screen.rewardBoxes[1]->object);

    // The item list stays empty during the heart box and is filled for the three boxes, so it
    // marks the change from one to the other.
    ASSERT_TRUE(RunUntil([&] { return !screen.items.empty(); }, 20));
    RunFor(1);
    EXPECT_EQ(User().hearts, hearts + 10);
    EXPECT_EQ(OwnedCount(), owned);
    EXPECT_FALSE(FollowCam::Instance()->bDisableScroll);
    EXPECT_EQ(Scenes::FindAll<RewardBox>().size(), 3u);
}

TEST_F(GiftsTest, AGiftThatAKillCutShortIsPaidBackAndOneGivenStaysGiven) {
    // Gives the user just enough daily hearts for a gift, spends them through the HUD's button and
    // opens the first box. The boxes are returned as a copy of the array, which stays whole if the
    // screen changes its own.
    const auto openGift = [this] {
        User().daily_hearts = User().GetHeartCountForGift();
        main_ui::Instance()->ClickHeartButton();
        EXPECT_TRUE(GiftScreen::Instance()->bActive);
        RunFor(3);
        const std::array<Ref<RewardBox>, GiftScreen::kBoxCount> boxes = GiftScreen::Instance()->rewardBoxes;
        Tap(boxes[0]->object);
        RunFor(1);
        return boxes;
    };
    StartGame();
    openGift();
    // One box is open but nothing is collected, so the gift does not count: all five daily hearts
    // come back and none are recorded as gifted.
    Restart();
    StartGame();
    EXPECT_EQ(std::pair(User().daily_hearts, User().daily_hearts_gifted), std::pair(5, 0));

    const int hearts = User().hearts;
    // The first box was already tapped inside openGift, and a second tap gives nothing more.
    for (const Ref<RewardBox>& box : openGift()) Tap(box->object);
    RunFor(1);
    Tap("collect_gifts");
    RunFor(2);
    Restart();
    StartGame();
    // This gift was collected, so after the restart the five hearts stay spent, in the daily count
    // and in the balance.
    EXPECT_EQ(std::tuple(User().daily_hearts, User().daily_hearts_gifted, User().hearts), std::tuple(0, 5, hearts - 5));
}

TEST_F(GiftsTest, TheCalendarComesOnceADayAlsoAcrossRestarts) {
    StartGame();
    EXPECT_TRUE(TakeDailyGift());
    Restart();
    StartGame();
    EXPECT_FALSE(TakeDailyGift());
    Restart();
    // The clock moves on while the game is down, so the new day has to be noticed at the start.
    Clock::Advance(24 * 3600);
    StartGame();
    EXPECT_TRUE(TakeDailyGift());
    EXPECT_FALSE(TakeDailyGift());
    EXPECT_EQ(User().daily_gift_received, 2);
}

TEST_F(GiftsTest, EachLocationPageShowsItsOwnPicture) {
    StartGame();
    reveal& overlay = *reveal::Instance();
    overlay.AddLocationPage("store_petshop");
    overlay.AddLocationPage("treehouse");
    for (const char* location : {"store_petshop", "treehouse"}) {
        RunFor(2);
        // Pages come in the order they were added, each waiting for a tap on the button before the
        // next is shown.
        EXPECT_EQ(overlay.locationObject->sprite.Name(), location);
        Tap("next_page");
    }
    EXPECT_TRUE(RunUntil([&] { return !overlay.IsActive(); }, 2));
}

TEST_F(GiftsTest, ThePageOfADollThatIsNotOnTheBarIsPassedOver) {
    StartGame();
    User().daily_gift_received = 1;  // Its doll is now the player's, but the bar has not made it.
    reveal::Instance()->AddSpecialDollPage("kid_pirate");
    ASSERT_TRUE(reveal::IsRevealActive());
    RunFor(2);
    EXPECT_FALSE(reveal::IsRevealActive());
    // The blocker and the HUD's hide flag must be undone along with the page. If either stayed,
    // the player would be left with a screen that does not respond or has no HUD.
    EXPECT_FALSE(reveal::Instance()->raycastBlocker->IsActive());
    EXPECT_FALSE(HudState::Current()->Flag("hide"));
}

}  // namespace
}  // namespace roam
