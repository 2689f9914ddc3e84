/*
 * Checks missions and the friendship pass: how a stored mission is read, how missions follow one
 * another, how progress is counted and how rewards are paid. The mission is kept as one comma
 * separated string in the game data, which some tests compare directly and others set through a
 * descriptor. Parsing, the pass table and the countdown are tested without a scene, the rest in a
 * started game. Several tests tap a button many times within one frame, or call its handler twice,
 * to show that a reward is paid once.
 */
#include "core/game_data_store.h"
#include "core/game_state.h"
#include "core/table_text.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/device/date_time.h"
#include "platform/render/sprite.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "progression/friendship_pass.h"
#include "progression/mission_system.h"
#include "progression/rewards_test.h"
#include "support/taps.h"

namespace roam {
namespace {

class MissionsTest : public RewardsTest {
protected:
    // The raw string as saved, so a test also notices a change in the format and not just in the
    // values read back.
    static std::string Stored() { return GameDataStore::Instance()->GetGameDataString("mission"); }
    static MissionSystem& Missions() { return *MissionSystem::Instance(); }
};

TEST(MissionParseTest, TheStoredMissionReadsBackOrReadsAsNone) {
    struct Case {
        const char* saved;
        MissionType type;
        int count, progress;
    };
    // The fields are type, count, location, coins, XP, progress and item id. Progress is clamped
    // between 0 and the count, so 9 of 1 reads as 1 and -4 as 0. An unknown type, a count of zero,
    // a negative reward, a missing field or a word in place of a number spoils the whole record,
    // which then reads as no mission with a count of 1 and no progress.
    const Case cases[] = {
        {"1,3,basketball,25,10,2,", MissionType::PLAY_MINIGAME, 3, 2},
        {"3,1,clothingstore,40,15,0,rainbow_tee", MissionType::COLLECT, 1, 0},
        {"2,1,dollhouse_home,10,5,9,", MissionType::GO_TO_LOCATION, 1, 1},  // Never past its count.
        {"2,1,dollhouse_home,10,5,-4,", MissionType::GO_TO_LOCATION, 1, 0},
        {"0,1,basketball,25,10,0,", MissionType::NONE, 1, 0},  // Collected.
        {"4,1,basketball,25,10,0,", MissionType::NONE, 1, 0},
        {"1,0,basketball,25,10,0,", MissionType::NONE, 1, 0},
        {"1,1,basketball,-5,10,0,", MissionType::NONE, 1, 0},
        {"1,1,basketball,25,10", MissionType::NONE, 1, 0},
        {"one,1,basketball,25,10,0,", MissionType::NONE, 1, 0},
        {"", MissionType::NONE, 1, 0},
    };
    for (const Case& c : cases) {
        const MissionDescriptor m = gin::ParseMission(c.saved);
        EXPECT_EQ(m.type, c.type) << c.saved;
        EXPECT_EQ(m.parameterCount, c.count) << c.saved;
        EXPECT_EQ(m.progress, c.progress) << c.saved;
    }
    const MissionDescriptor item = gin::ParseMission("3,1,clothingstore,40,15,0,rainbow_tee");
    EXPECT_EQ(item.parameterLocation, "clothingstore");
    EXPECT_EQ(item.rewardCoins, 40);
    EXPECT_EQ(item.rewardXP, 15);
    EXPECT_EQ(item.targetItemID, "rainbow_tee");
}

TEST_F(MissionsTest, TheFirstMissionsFollowTheTutorialAndTheDayAllowsThree) {
    StartGame();
    GameDataStore::Instance()->SetGameData("mission", "");
    // Puts the user back at the start of the forced sequence with the day's allowance untouched,
    // whatever starting the game has done.
    gin::SetForcedMissionState(0);
    User().daily_missions = 0;

    // Passing false fills only an empty place, so the second call changes nothing. Passing true
    // replaces the mission on offer and uses up another of the day's three.
    Missions().GenerateMissionsIfNeeded(false);
    EXPECT_EQ(Stored(), "1,1,basketball,25,10,0,");
    Missions().GenerateMissionsIfNeeded(false);  // One is on offer.
    EXPECT_EQ(Stored(), "1,1,basketball,25,10,0,");
    Missions().GenerateMissionsIfNeeded(true);
    EXPECT_EQ(Stored(), "2,1,clothingstore,10,5,0,");
    Missions().GenerateMissionsIfNeeded(true);
    // The third mission is compared only with itself later on, while the state shows that the
    // forced sequence has moved on to its end.
    EXPECT_EQ(gin::GetForcedMissionState(), 3);
    const std::string third = Stored();
    Missions().GenerateMissionsIfNeeded(true);  // The day's three are used up.
    EXPECT_EQ(Stored(), third);
}

TEST_F(MissionsTest, ProgressCountsUpToItsCountAndAVisitToTheMallCountsForTheClothesShop) {
    StartGame();
    gin::SetMission(0, {.type = MissionType::PLAY_MINIGAME, .parameterLocation = "basketball", .parameterCount = 2});
    // A different minigame, which must not count.
    Missions().MinigameFinish("clickandjump", false, true, 3);
    Missions().MinigameFinish("basketball", false, true, 3);
    EXPECT_EQ(gin::GetMission(0).progress, 1);
    EXPECT_FALSE(gin::IsMissionComplete());
    // These finishes have another outcome than the first and still count. The second of them would
    // make three, but progress stops at the count of two.
    Missions().MinigameFinish("basketball", false, false, 0);
    Missions().MinigameFinish("basketball", false, false, 0);
    EXPECT_EQ(gin::GetMission(0).progress, 2);
    EXPECT_TRUE(gin::IsMissionComplete());
    ASSERT_EQ(Missions().GetCurrentMissions().size(), 1u);
    EXPECT_EQ(Missions().GetCurrentMissions()[0].descText, "Play basketball 2 times.");

    gin::SetMission(0, {.type = MissionType::GO_TO_LOCATION, .parameterLocation = "clothingstore"});
    Missions().EnterLocation("dollhouse_home");
    EXPECT_EQ(gin::GetMission(0).progress, 0);
    // The mission names the clothes shop, which is reached through the mall, so entering the mall
    // completes it.
    Missions().EnterLocation("dollhouse_mall");
    EXPECT_EQ(gin::GetMission(0).progress, 1);
}

TEST_F(MissionsTest, ACardTappedManyTimesInOneFramePaysOnce) {
    // The results screen is added so that a RewardScreen exists while the mission's card is
    // collected, which is asserted below.
    StartGame("- {use: rewards/results, with: {town: true}}\n");
    TakeDailyGift();
    RunFor(4);
    // No count is given, so the default of one applies and a progress of one makes the mission
    // ready to collect.
    gin::SetMission(
        0,
        {.type = MissionType::GO_TO_LOCATION, .parameterLocation = "dollhouse_home", .rewardCoins = 10, .progress = 1});
    User().daily_missions = 99;  // No next mission to muddle the count.
    const int coins = User().coin;
    Tap("mission_button");
    RunFor(1);
    const Ref<Object> collect = Scenes::FindByName("details/collect");
    ASSERT_TRUE(collect && collect->IsActive());
    ASSERT_TRUE(RewardScreen::Instance());
    TapInOneFrame(collect);
    Step(3);
    EXPECT_EQ(User().coin, coins + 10);
    EXPECT_EQ(gin::GetMission(0).type, MissionType::NONE);
    // Gives a payment that comes late, such as one at the end of an animation, the time to show
    // up.
    RunFor(3);
    EXPECT_EQ(User().coin, coins + 10);
}

TEST_F(MissionsTest, APassRewardTappedManyTimesInOneFrameIsClaimedOnce) {
    StartGame();
    TakeDailyGift();
    const Ref<FriendshipPassManager> pass = FriendshipPassManager::Instance();
    ASSERT_TRUE(pass && pass->passLoaded);
    User().pass_token = pass->friendshipPassLevels[0].token;  // The first level and no further.
    // The tokens are written straight into the user, so the pass has to be told to work out the
    // levels again.
    pass->CheckLevelUp(false);
    ASSERT_TRUE(Scenes::FindByName("pass_button"));
    Tap("pass_button");
    RunFor(1);
    const int coins = User().coin;
    ASSERT_TRUE(Scenes::FindByName("level_1/premium"));
    Tap("level_1/premium");  // Twenty coins.
    RunFor(1);
    const Ref<Object> claim = Scenes::FindByName("reward/panel/content/claim");
    ASSERT_TRUE(claim && claim->IsActive());
    TapInOneFrame(claim);
    Step(3);
    EXPECT_EQ(User().coin, coins + 20);
    // The number is that of the next level to claim on the track, so it starts at 1 and becomes 2
    // once the first level is claimed.
    EXPECT_EQ(User().pass_premium_save, 2);
    EXPECT_EQ(User().pass_free_save, 1);  // The other track's reward is still to claim.

    // The claim's handler run twice for one opening of the panel pays once as well.
    const int hearts = User().hearts;
    Tap("level_1/free");  // Five hearts.
    RunFor(1);
    // Calls the handler directly, which goes round whatever the button does against repeated taps.
    // The payment itself must refuse the second call.
    pass->PassRewardUnlock();
    pass->PassRewardUnlock();
    EXPECT_EQ(User().hearts, hearts + 5);
    EXPECT_EQ(User().pass_free_save, 2);

    // The claimed tile is no button any more, and the next level is not reached.
    TapInOneFrame(Scenes::FindByName("level_1/premium"));
    Step(3);
    // There are tokens for the first level only, so this tile must not open the panel.
    TapInOneFrame(Scenes::FindByName("level_2/premium"));
    RunFor(1);
    const Ref<Object> reopened = Scenes::FindByName("reward/panel/content/claim");
    // The panel may be gone or just inactive; both mean that nothing can be claimed.
    EXPECT_FALSE(reopened && reopened->IsActive());
    EXPECT_EQ(User().coin, coins + 20);
    EXPECT_EQ(User().pass_premium_save, 2);
}

TEST(FriendshipPassTableTest, ThePackagedSeasonHasTwentyRisingLevelsAndEndsWithTheFriendsHouse) {
    using Pass = FriendshipPassManager;
    const std::vector<Pass::FriendshipPassLevel> rows =
        Pass::ReadTable(ReadPackagedTable("packages/friendship_pass_01"));
    ASSERT_EQ(static_cast<int>(rows.size()), Pass::kSeasonOneLevels);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].level, static_cast<int>(i) + 1);
        if (i > 0) {
            // Levels must rise strictly, since two with the same number of tokens would leave no
            // distance to measure progress over.
            EXPECT_GT(rows[i].token, rows[i - 1].token);
        }
        EXPECT_LE(rows[i].token, 3000);
        for (const std::string& text : {rows[i].freeItem, rows[i].premiumItem}) {
            const Pass::Reward reward = Pass::ParseReward(text);
            // The reward's name is also the name of its picture, so a misspelt row in the table is
            // found here.
            EXPECT_TRUE(Load<Sprite>("ui/friendshipPass/rewards/" + reward.name)) << text;
        }
    }
    EXPECT_EQ(Pass::ParseReward(rows.back().freeItem).name, Pass::kLastFreeReward);
    EXPECT_EQ(Pass::ParseReward(rows.back().freeItem).type, "dollhouse");

    // Spaces around the dashes and at the end are dropped.
    const Pass::Reward spaced = Pass::ParseReward("3 - key - key ");
    EXPECT_EQ(spaced.quantity, 3);
    EXPECT_EQ(spaced.type, "key");
    EXPECT_EQ(spaced.name, "key");
    EXPECT_TRUE(Pass::ReadTable("level,token,free,premium").empty());
    // The first line is a header and is skipped whatever it says, a bare carriage return ends a
    // row, and a row whose token is not a number is left out. One row of the two remains.
    EXPECT_EQ(Pass::ReadTable("h\r1,10,1-coin-coin,1-key-key\r2,x,1-coin-coin,1-key-key").size(), 1u);
}

TEST(FriendshipPassCountdownTest, BelowADayItCountsHoursElseDays) {
    const struct {
        Duration left;
        // Whole units are cut off, not rounded: 23 hours and 59 minutes is 23H, and 20 minutes is
        // 0H.
        const char* text;
    } cases[] = {{Duration::Days(2) + Duration::Hours(5), "ENDS IN : 2D"},
                 {Duration::Hours(23) + Duration::Minutes(59), "ENDS IN : 23H"},
                 {Duration::Minutes(20), "ENDS IN : 0H"},
                 {Duration::Days(364), "ENDS IN : 364D"}};
    for (const auto& c : cases) EXPECT_EQ(FriendshipPassManager::CountdownText(c.left), c.text);
}

TEST_F(MissionsTest, ThePassPanelTellsHowFarTheNextLevelIsAndScrollsOneWayAtATime) {
    StartGame();
    TakeDailyGift();
    const Ref<FriendshipPassManager> pass = FriendshipPassManager::Instance();
    ASSERT_TRUE(pass && pass->passLoaded);
    User().pass_token = 37;  // The first level needs 40.
    pass->CheckLevelUp(false);
    pass->OpenProgressPanel();
    Step();
    // The index counts from zero, so 0 stands for the first level, and the rate is the share of
    // its 40 tokens: 37 / 40 = 0.925.
    EXPECT_EQ(pass->nextLevel, 0);
    EXPECT_NEAR(pass->tokenRate, 37.0f / 40, 1e-4f);
    // One bar runs under all the markers: a lead-in, and a step for each level, as far apart as the markers.
    const Ref<Image> fill = Scenes::FindByName("track/strip/bar/fill")->Find<Image>();
    // The lead-in takes 0.078 of the bar and each level 0.04033, so this is 0.078 + 0.925 *
    // 0.04033, about 0.1153.
    EXPECT_NEAR(fill->FillAmount(), 0.078f + 37.0f / 40 * 0.04033f, 1e-5f);
    const Ref<Object> window = Scenes::FindByName("friendship_pass/sheet/panel/content/track");
    // Measured in the window's own units. Only differences are compared, so the present scroll
    // position drops out.
    const auto markerX = [&](int level) {
        return window->ToLocal(Scenes::FindByName(Concat("level_", level, "/marker"))->Position()).x;
    };
    EXPECT_NEAR(markerX(2) - markerX(1), 850, 0.5f);
    EXPECT_NEAR(markerX(20) - markerX(1), 19 * 850, 0.5f);
    // The same call opens the popup and closes it again.
    pass->TokenPopup();
    EXPECT_EQ(Scenes::FindByName("token_popup/text")->Find<Label>()->Text(), "37/40");
    EXPECT_TRUE(pass->bTokenPopup);
    pass->TokenPopup();
    EXPECT_FALSE(pass->bTokenPopup);

    // A press during a smooth scroll is passed over; the right button runs to the end.
    pass->ScrollRight();
    pass->ScrollLeft();
    EXPECT_TRUE(pass->scrollRight);
    EXPECT_FALSE(pass->scrollLeft);
    ASSERT_TRUE(RunUntil([&] { return !pass->scrollRight; }, 5));
    const Ref<ScrollView> track = Scenes::FindByName("friendship_pass/sheet/panel/content/track")->Find<ScrollView>();
    EXPECT_GT(track->NormalizedPosition().x, 0.999f);
    EXPECT_TRUE(track->horizontal);

    // The third level needs 400 tokens and the fourth 560, so 440 is a quarter of the way between
    // them and the bar stands at 3.25 steps.
    User().pass_token = 400 + (560 - 400) / 4;  // Three levels and a quarter of the fourth.
    pass->CheckLevelUp(false);
    Step();
    EXPECT_NEAR(fill->FillAmount(), 0.078f + 3.25f * 0.04033f, 1e-5f);

    // Everything claimed: the focus is the last marker.
    User().pass_free_save = User().pass_premium_save = 21;
    // A save of 21 is one past the twentieth level. The focus is held at 19, the index of the last
    // marker, and does not run off the end.
    EXPECT_EQ(pass->FocusIndex(), 19);
    User().pass_token = 3000;
    pass->CheckLevelUp(false);
    Step();
    EXPECT_EQ(pass->tokenRate, 1);
    // Twenty steps would only come to 0.078 + 20 * 0.04033 = 0.8846. With the last level reached
    // the bar is filled completely instead.
    EXPECT_EQ(fill->FillAmount(), 1);
}

}  // namespace
}  // namespace roam
