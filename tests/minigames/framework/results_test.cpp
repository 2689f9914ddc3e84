/*
 * Checks the results screen of a minigame and of the town: which banner it shows, what it pays,
 * how it reaches its buttons and how its center counts the numbers. A test starts a scene, fills
 * the lobby's rows by hand where it needs them, and mostly calls SetReward before Activate, which
 * then runs the screen through its states. Screen and Lobby fetch the current instance at each
 * call, because several tests restart the engine between cases and build the scene again.
 */
#include "core/game_data_store.h"
#include "core/hud_state.h"
#include "items/room_manager.h"
#include "minigames/framework/minigame_results_display.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/results/banner_text.h"
#include "minigames/framework/results/reward_center.h"
#include "minigames/framework/results/reward_screen.h"
#include "minigames/framework/results/reward_user_info.h"
#include "platform/animation/animator.h"
#include "platform/device/terms.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "player/player_controller.h"
#include "progression/rewards_test.h"

namespace roam {
namespace {

using Layout = RewardScreen::type;

/// A lobby that never launches, so that a test can fill its table; and the results screen of a minigame.
std::string MinigameThings(const char* game) {
    // One object, lobby_parts, stands in for the fader, the buttons, the popups and the parent of
    // the player displays, with an animator that has nothing in it. The game's name goes into
    // miniGame, and that is what makes tokens and counted coins differ from case to case.
    return Concat(
        "- name: lobby\n"
        "  MinigameStartPopup: {miniGame: ",
        game,
        ", fader: lobby_parts, singlePlayButton: lobby_parts,\n"
        "    lobbyExitButton: lobby_parts, lobbyExitPopup: lobby_parts, disconnectPopup: lobby_parts,\n"
        "    startCounter: lobby_text, playerDisplayTemplate: ui/label, playerDisplaysParent: lobby_parts}\n"
        "  children:\n"
        "    - {name: lobby_parts, Animator: {controller: {}}}\n"
        "    - {name: lobby_text, Label: {}}\n"
        "- {use: rewards/results}\n");
}

class ResultsTest : public RewardsTest {
protected:
    void StartMinigame(const char* game = "basketball") {
        StartGame(MinigameThings(game));
        // A lobby that never launches seats nobody, so row 0 is marked as this player by hand. It
        // is the row in which the tests set scores and look for the coins and experience paid.
        Lobby().players[0].bSelf = true;
    }
    void StartTown() { StartGame("- {use: rewards/results, with: {town: true}}\n"); }

    static RewardScreen& Screen() { return *RewardScreen::Instance(); }
    static MinigameStartPopup& Lobby() { return *MinigameStartPopup::Instance(); }
    static std::string Banner() { return Screen().centerPart->bannerText->Find<BannerText>()->Text(); }
    // Tests assert on the result, since what they read afterwards holds only for a screen that has
    // got as far as its buttons.
    bool RunToButtons() {
        return RunUntil([] { return Screen().currentState == RewardScreen::state::BUTTONS; }, 30);
    }
    /// Level 1 and none of today's experience yet.
    static void StartAtLevelOne() {
        User().level = 1;
        User().xp = 0;
        User().last_xp_date.clear();
    }
};

TEST_F(ResultsTest, EachPlayerOfATieWins) {
    struct Case {
        bool inRoom;
        bool master;
        int first, second;  // Scores of the first row (the master at the start) and the second.
        const char* banner;
    };
    // Outside a room this player is the first row. In a room the first row belongs to whoever was
    // master at the start, so the same score of 2:3 loses for the master and wins for the other.
    // An equal score wins on either side.
    const Case cases[] = {
        {false, true, 3, 3, "REWARD_WIN"}, {false, true, 2, 3, "REWARD_LOSE"}, {true, true, 3, 3, "REWARD_WIN"},
        {true, false, 3, 3, "REWARD_WIN"}, {true, false, 2, 3, "REWARD_WIN"},  {true, false, 4, 3, "REWARD_LOSE"},
        {true, true, 2, 3, "REWARD_LOSE"},
    };
    StartMinigame();
    for (const Case& c : cases) {
        NetworkRoomManager::Instance()->bSinglePlayer = !c.inRoom;
        Lobby().masterClientAtStart = c.master;
        Lobby().players[0].score = c.first;
        Lobby().players[1].score = c.second;
        Screen().SetTwoPlayerResults();
        EXPECT_EQ(Banner(), Terms::Get(c.banner)) << c.inRoom << c.master << " " << c.first << ":" << c.second;
    }
    // Leaves the room manager in single-player mode, so that the room pretended by the last case
    // does not outlast the test.
    NetworkRoomManager::Instance()->bSinglePlayer = true;
}

TEST_F(ResultsTest, AGamesCoinsAndExperienceArePaidOnceAndSaved) {
    StartMinigame();
    StartAtLevelOne();
    const int coins = User().coin;
    Screen().SetReward(30, 4, 0, 0, 0);
    // The same call again must change nothing, because the first has marked the reward as given.
    // Paid twice, the coins would rise by 60 and the experience by 8.
    Screen().SetReward(30, 4, 0, 0, 0);
    EXPECT_EQ(User().coin, coins + 30);
    EXPECT_EQ(User().xp, 4);
    EXPECT_EQ(Lobby().players[0].coin, 30);
    EXPECT_EQ(Lobby().players[0].xp, 4);
    EXPECT_EQ(GameDataStore::Instance()->GetGameDataInt("dollhouse_town_xp"), 4);

    // The sums are read again after a restart, which shows that they were stored and not merely
    // held by the running user.
    Restart();
    StartGame();
    EXPECT_EQ(User().coin, coins + 30);
    EXPECT_EQ(User().xp, 4);
}

TEST_F(ResultsTest, ExperienceStopsAtTheDaysAllowanceButCountsForTheGame) {
    StartMinigame();
    StartAtLevelOne();
    Screen().SetReward(0, 30, 0, 0, 0);  // The first of the day.
    // Taking back the mark lets the same screen pay once more, as a second game on the same day
    // would.
    Screen().bRewardAlreadyGiven = false;
    Screen().SetReward(0, 25, 0, 0, 0);  // 10 of the day's 40 are left.
    // The second payment asks for 25 but only 40 - 30 = 10 fit, so the user ends at 40. The game's
    // own count takes both in full: 30 + 25 = 55.
    EXPECT_EQ(Screen().rewardXp, 10);
    EXPECT_EQ(User().xp, 40);
    EXPECT_EQ(Screen().minigameXp, 55);
}

TEST_F(ResultsTest, AMissionsRewardIsPaidInTheTown) {
    StartTown();
    // The gift is taken before the coins are noted, so that nothing it brings is mistaken for the
    // mission's pay.
    ASSERT_TRUE(TakeDailyGift());
    StartAtLevelOne();
    const int coins = User().coin;
    // Here the screen is opened before the reward is set, and it takes control from the player as
    // soon as it opens.
    Screen().Activate(Layout::MISSION, false);
    EXPECT_TRUE(PlayerControlMain::Local()->noControl);
    Screen().SetReward(15, 5, 0, 0, 0);
    EXPECT_EQ(User().coin, coins + 15);
    EXPECT_EQ(User().xp, 5);

    ASSERT_TRUE(RunToButtons());
    RunFor(1);  // The button pops in.
    Tap("go_on");
    EXPECT_EQ(Screen().currentState, RewardScreen::state::OFF);
    // The state is OFF right after the tap, but the HUD, the player's control and the banner are
    // given a second to come back before they are checked.
    RunFor(1);
    EXPECT_FALSE(HudState::Current()->Flag("hide"));
    EXPECT_FALSE(PlayerControlMain::Local()->noControl);
    EXPECT_FALSE(Screen().centerPart->bannerText->Find<Animator>()->GetBool("active"));
}

TEST_F(ResultsTest, EveryLevelThatTheExperienceReachesIsRaisedBeforeTheButtons) {
    struct Case {
        int xp, level;
    };
    // Each case begins at level 1 with no experience: 5 is too little for a level, 10 reaches
    // level 2 and 20 reaches level 3. The last one matters most, as a screen that raised a single
    // level and moved on would stop at 2.
    for (const Case c : {Case{5, 1}, Case{10, 2}, Case{20, 3}}) {
        StartMinigame();
        StartAtLevelOne();
        Screen().SetReward(10, c.xp, 0, 0, 0);
        Screen().Activate(Layout::SINGLE_SCORE, false);
        ASSERT_TRUE(RunToButtons()) << c.xp;
        EXPECT_EQ(User().level, c.level) << c.xp;
        // No level may still be waiting when the buttons come, and the level in the user's panel
        // must have kept up with the user's own.
        EXPECT_FALSE(Screen().bLevelUp);
        EXPECT_EQ(Screen().userInfoPanel->currentLevel, c.level);
        Restart();
    }
}

TEST_F(ResultsTest, AnItemWonWithoutBoxesIsShownAndOwned) {
    StartMinigame();
    const size_t owned = OwnedCount();
    // The 100 makes an item certain, so the test can expect exactly one more without steering the
    // dice. bReward is left as it is, unlike in the test of a screen with boxes.
    Screen().SetReward(0, 0, 100, 0, 0);
    Screen().Activate(Layout::SINGLE_SCORE, false);
    ASSERT_TRUE(RunToButtons());
    EXPECT_EQ(OwnedCount(), owned + 1);
    EXPECT_TRUE(Screen().centerPart->itemImage->sprite);
    EXPECT_TRUE(Screen().centerPart->object->Find<Animator>()->GetBool("item"));
}

TEST_F(ResultsTest, PassTokensComeInTensOfTheScore) {
    struct Case {
        const char* game;
        int score, tokens;
    };
    // Basketball's score is cut down to whole tens, so 37 gives 30. Dance counts at a tenth, so
    // 250 is worth 25 and gives 20. A score worth just ten (10 in basketball, 100 in dance) gives
    // nothing, and soccer gives no tokens even at 90.
    for (const Case c : {Case{"basketball", 37, 30}, Case{"basketball", 10, 0}, Case{"dance", 250, 20},
                         Case{"dance", 100, 0}, Case{"soccer", 90, 0}}) {
        StartMinigame(c.game);
        // Read anew for each case, because what one case pays is saved and is still there after
        // the restart.
        const int before = User().pass_token;
        Lobby().players[0].score = c.score;
        Screen().SetReward(1, 0, 0, 0, 0);
        EXPECT_EQ(User().pass_token, before + c.tokens) << c.game << " " << c.score;
        Restart();
    }
}

TEST_F(ResultsTest, AScreenWithBoxesButNothingToGiveGoesToItsButtons) {
    StartMinigame();
    // Asks for boxes although every amount is zero. The screen must then not wait for a box to be
    // opened, as none is ever made.
    Screen().bReward = true;
    Screen().SetReward(0, 0, 0, 0, 0);
    Screen().Activate(Layout::MADE, false);
    EXPECT_TRUE(RunToButtons());
    EXPECT_TRUE(Screen().boxes.empty());
}

TEST_F(ResultsTest, TheDiceRacePaysByPlace) {
    struct Case {
        int place, coins;
    };
    for (const Case c : {Case{1, 40}, Case{2, 30}, Case{4, 15}, Case{5, 0}}) {
        StartMinigame("clickandjump");
        Screen().SetMultiRewardTier(c.place);
        EXPECT_EQ(Screen().rewardCoin, c.coins) << c.place;
        // A place that pays nothing leaves the reward unmarked: fifth place gets 0 coins and the
        // flag stays false.
        EXPECT_EQ(Screen().bRewardAlreadyGiven, c.coins > 0) << c.place;
        Restart();
    }
}

TEST_F(ResultsTest, ThrowBonusAndHalvesToEven) {
    struct Case {
        const char* game;
        int result, won;
    };
    for (const Case c : {Case{"basketball", 7, 8}, Case{"soccer", 7, 7}}) {
        StartMinigame(c.game);
        Lobby().players[0].result = c.result;
        // The reward itself is zero, so any rise in current_coin comes from the player's result
        // alone. The same result of 7 is worth 8 in basketball and 7 in soccer.
        Screen().SetReward(0, 0, 0, 0, 0);
        RewardCenter& center = *Screen().centerPart;
        const int before = center.current_coin;
        center.bexit = false;
        center.StartCounting();
        // startCounting falls back to false only when the count and the hold after it are over, so
        // it serves as the sign that the amounts are final.
        ASSERT_TRUE(RunUntil([&] { return !center.startCounting; }));
        EXPECT_EQ(center.current_coin, before + c.won) << c.game;
        Restart();
    }
}

TEST_F(ResultsTest, TheHoldAfterCountingIsCountedFromItsStart) {
    StartMinigame();
    Screen().SetReward(5, 0, 0, 0, 0);  // Something to count, which is held for the child to see.
    RunFor(5);                          // Long enough for a hold counted from the screen's start to have run out.
    RewardCenter& center = *Screen().centerPart;
    center.bexit = false;
    center.StartCounting();
    int frames = 0;
    // The cap on frames ends the loop even if the counting never does.
    while (center.startCounting && frames < 1000) {
        Step();
        ++frames;
    }
    // One frame of slack is allowed. A hold that had been running since the screen opened would be
    // spent by now, and the loop would end after far fewer frames.
    EXPECT_GE(frames, RewardCenter::kHoldFrames - 1);
}

TEST_F(ResultsTest, TheScoreStaysOnTheStarWhileTheCoinsAreCountedAndTheScreenCloses) {
    StartMinigame("basketball");
    Lobby().players[0].score = 12;
    Screen().SetReward(0, 0, 0, 0, 0);
    Screen().Activate(Layout::SINGLE_SCORE, false);
    RunFor(3);
    RewardCenter& center = *Screen().centerPart;
    center.bexit = false;
    center.StartCounting();
    while (center.startCounting) {
        Step();
        // Checked after each frame: center.score runs from 12 down to 0 meanwhile, and the text
        // must not follow it.
        ASSERT_EQ(center.scoreText->Text(), "12");
    }
    EXPECT_EQ(center.score, 0);  // Counted down all the same, and the hold ran from there.
}

TEST_F(ResultsTest, NothingScoredIsNeitherWellDoneNorANewBest) {
    struct Case {
        int score;
        const char* banner;
        bool newBest;
    };
    for (const Case c : {Case{0, "REWARD_LOSE", false}, Case{4, "REWARD_WELLDONE", true}}) {
        StartMinigame("basketball");
        Lobby().players[0].score = c.score;
        Screen().SetReward(0, 0, 0, 0, 0);
        // Both cases claim a new best through the second argument, so it is the score of 0 that
        // must hold the message back and choose the losing banner.
        Screen().Activate(Layout::SINGLE_SCORE, true);
        EXPECT_EQ(Banner(), Terms::Get(c.banner)) << c.score;
        EXPECT_EQ(Screen().infoText->Text() == Terms::Get("REWARD_NEW_HIGH_SCORE"), c.newBest) << c.score;
        Restart();
    }
}

TEST_F(ResultsTest, TheScreenShowsOneCoinTotalAndBesideItWhatTheGamePaid) {
    StartMinigame("basketball");
    User().coin = 126;
    // The score of 2 differs from the reward of 1, so a screen that showed the score in place of
    // the coins would be caught.
    Lobby().players[0].score = 2;
    Screen().SetReward(1, 0, 0, 0, 0);
    Screen().Activate(Layout::SINGLE_SCORE, false);
    ASSERT_TRUE(RunToButtons());
    RewardCenter& center = *Screen().centerPart;
    const auto shown = [&] { return center.RewardText->Text(); };
    EXPECT_EQ(Screen().userInfoPanel->currentCoin, 127);
    EXPECT_EQ(shown(), "0");  // Counted up from nothing when the child leaves.
    center.bexit = false;
    center.StartCounting();
    ASSERT_TRUE(RunUntil([&] { return !center.startCounting; }));
    EXPECT_EQ(shown(), "+1");
    // The total already held the reward at the buttons, 126 + 1. Counting it up beside the total
    // must not add it a second time and make 128.
    EXPECT_EQ(Screen().userInfoPanel->currentCoin, 127);
}

TEST_F(ResultsTest, SomethingMadeShowsNoScoreAndALayoutOfButtonsOnlyItsButtons) {
    StartMinigame("icee");
    Screen().SetReward(0, 0, 0, 0, 0);
    Screen().Activate(Layout::MADE, false);
    ASSERT_TRUE(RunToButtons());
    Animator& center = *Screen().centerPart->object->Find<Animator>();
    EXPECT_FALSE(center.GetBool("numbers"));
    EXPECT_EQ(Screen().scoreText->Text(), "");
    Restart();

    StartMinigame("donut");
    // No reward is set for this layout. It leaves the center and the user's panel inactive and
    // only brings up the buttons, in their two-player form.
    Screen().Activate(Layout::BUTTONS_ONLY, false);
    ASSERT_TRUE(RunToButtons());
    Animator& sweets = *Screen().centerPart->object->Find<Animator>();
    EXPECT_FALSE(sweets.GetBool("active"));
    EXPECT_FALSE(sweets.GetBool("numbers"));
    EXPECT_FALSE(Screen().userInfoPanel->object->Find<Animator>()->GetBool("active"));
    EXPECT_TRUE(Screen().buttons->GetBool("two_player"));
}

TEST_F(ResultsTest, ARollAgainstTheThreeChancesTriesTheRarestFirst) {
    struct Case {
        int roll, rarity;
    };
    // The roll must be below a chance to win it, and the chances are not added up: 0 is below 1, 3
    // is below 5, 7 is below 10, and 10 is below none of them. Added up they would make 16, and a
    // roll of 10 would win something.
    for (const Case c : {Case{0, 2}, Case{3, 1}, Case{7, 0}, Case{10, -1}}) {
        EXPECT_EQ(RewardScreen::RollRarity(c.roll, 10, 5, 1), c.rarity) << c.roll;
    }
    EXPECT_EQ(RewardScreen::RollRarity(50, 100, 20, 20), 0);  // A chance not above the rarer one never wins alone.
}

TEST_F(ResultsTest, OnlyTheFirstSixPlacesHaveAName) {
    // Places count from 1, so 0 and -1 lie before the first and 7 after the last. They give an
    // empty text instead of a failure.
    for (const int place : {0, 7, -1}) EXPECT_EQ(MinigameResultsDisplay::Place(place), "") << place;
    EXPECT_EQ(MinigameResultsDisplay::Place(1), Terms::Get("REWARD_POS1"));
    EXPECT_EQ(MinigameResultsDisplay::Place(6), Terms::Get("REWARD_POS6"));
}

TEST_F(ResultsTest, RowsStand400ApartAroundTheMiddle) {
    StartMinigame();
    // The count is written by hand, as nobody has played. Five rows put the third at 0 and two on
    // each side, (i - 2) * 400 for i from 0 to 4, and the list must run from left to right.
    Screen().finishedPlayers = 5;
    Screen().SpawnMultiDisplays();
    std::vector<float> xs;
    for (const auto& row : Screen().multiDisplaysList) xs.push_back(row->object->LocalPosition().x);
    EXPECT_THAT(xs, testing::ElementsAre(-800, -400, 0, 400, 800));
}

}  // namespace
}  // namespace roam
