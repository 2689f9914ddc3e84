/*
 * Tests the basketball minigame in two ways: its functions for throws, points and coins are called
 * directly, and whole rounds are played in loaded scenes. A round test brings the game to a
 * running state, then feeds finger events frame by frame or calls straight into balls and hoops,
 * and runs the engine until a phase, a ball state or a time limit is reached. Results are read
 * back from the live game, its score rows and the reward screen. Those are reached through shared
 * instances, so a round test has to load the scenes before it reads anything.
 */
#include <algorithm>
#include <cmath>

#include "minigames/arcade/basketball/ball_script.h"
#include "minigames/arcade/basketball/basketball_game.h"
#include "minigames/arcade/basketball/basketball_rules.h"
#include "minigames/arcade/basketball/score_board.h"
#include "minigames/arcade/basketball/score_detector.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/input/input.h"
#include "platform/math/scalar.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/resources/asset.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using basketball::ThrowOf;

// A refused swipe still yields a force within 760 to 980, so the refused cases check that whole
// range and the accepted ones a narrow value.
TEST(BasketballThrow, SwipesBecomeThrowsWithinTheirBounds) {
    struct Case {
        const char* what;
        Vec2 end;  // From (0, 0), in pixels, y up.
        float seconds;
        bool accepted;
        // Both ends are allowed, so two equal numbers demand one exact force.
        int lowest, highest;
    };
    // This is the upward share of a swipe 30 degrees above the horizontal. The sideways share is
    // then sqrt(1 - 0.25) = 0.866, so the 300 pixel swipe ends near (260, 150) and is accepted.
    // The swipe to (300, 100) has an upward share of only 0.316 and is refused.
    const float steep = 0.5f;
    const float across = std::sqrt(1 - steep * steep);
    const Case cases[] = {
        {"straight up and fast", {0, 300}, 0.1f, true, 820, 820},
        {"straight up and slow", {0, 100}, 1.0f, true, 760, 760},
        {"steepest slant, fast", {300 * across, 300 * steep}, 0.05f, true, 958, 959},
        {"too flat", {300, 100}, 0.1f, false, 760, 980},
        {"downward", {0, -200}, 0.1f, false, 760, 980},
        {"lifted in the same frame", {0, 200}, 0, true, 820, 820},
    };
    for (const Case& c : cases) {
        // With 0 seconds the speed has no finite value, yet the force has to come out at 820, the
        // same as for the quick straight swipe.
        const basketball::Throw shot = ThrowOf({0, 0}, c.end, c.seconds);
        EXPECT_EQ(shot.accepted, c.accepted) << c.what;
        EXPECT_GE(shot.force, c.lowest) << c.what;
        EXPECT_LE(shot.force, c.highest) << c.what;
    }
    EXPECT_EQ(ThrowOf({0, 0}, {0, 300}, 0.1f).direction, (Vec2{0, 1}));
    // A unit vector for this level swipe would have x = 1, but the throw's direction holds no more
    // than 0.4 of it. The tolerance leaves room for float rounding.
    EXPECT_NEAR(ThrowOf({0, 0}, {100, 0}, 0.1f).direction.x, 0.4f, 1e-5f);
}

TEST(BasketballRules, ResultPointsLevelsAndCoins) {
    // Each row is level, result before and result after. Level 0 sets 7 back to 0, level 4 adds 1,
    // level 5 adds 2, level 8 adds 3, level 12 adds 4, and level 16 leaves 9 alone. The rows sit
    // on both sides of each step, so a boundary shifted by one level fails.
    const int results[][3] = {{0, 7, 0}, {1, 0, 1},  {4, 2, 3},  {5, 0, 2},  {7, 0, 2},
                              {8, 0, 3}, {11, 0, 3}, {12, 0, 4}, {15, 0, 4}, {16, 9, 9}};
    for (const auto& [level, before, after] : results) {
        EXPECT_EQ(basketball::ResultAfterBasket(before, level), after) << "level " << level;
    }
    // Zero is a multiple of five but must not raise the level before the first basket. 75 is still
    // a level score and 80 is not, so the levels stop rising there.
    EXPECT_FALSE(basketball::IsLevelScore(0));
    EXPECT_TRUE(basketball::IsLevelScore(5));
    EXPECT_TRUE(basketball::IsLevelScore(75));
    EXPECT_FALSE(basketball::IsLevelScore(80));
    EXPECT_FALSE(basketball::IsLevelScore(44));
    // The amounts fit 1.2 coins a basket with the fraction left unpaid: 10 baskets give 12, 2 give
    // 2.4 and so 2. A round without a basket still pays 1.
    EXPECT_EQ(basketball::SoloCoins(0), 1);
    EXPECT_EQ(basketball::SoloCoins(10), 12);
    EXPECT_EQ(basketball::SoloCoins(5), 6);  // 6.0
    EXPECT_EQ(basketball::SoloCoins(2), 2);  // 2.4
}

class BasketballBoards : public EngineTest {};

// Both boards write to the labels "tens" and "ones", so the score has to be read before the time
// is set over it.
TEST_F(BasketballBoards, ShowTwoDigitsAndMinutesAndSeconds) {
    const Ref<Object> board = Spawn(R"(
name: board
ScoreBoard: {digit10: tens, digit1: ones}
TimeBoard: {minutesDigit10: m10, minutesDigit1: m1, secondsDigit10: tens, secondsDigit1: ones}
children: [{name: tens, Label: {}}, {name: ones, Label: {}}, {name: m10, Label: {}}, {name: m1, Label: {}}]
)");
    auto text = [&](const char* name) { return board->FindChild(name)->Find<Label>()->Text(); };
    board->Find<ScoreBoard>()->SetScoreDisplay(123);
    // A score above 99 keeps its last two digits: 123 shows as 23.
    EXPECT_EQ(text("tens") + text("ones"), "23");
    board->Find<TimeBoard>()->SetTimeDisplay(125);
    // 125 seconds are 2 * 60 + 5, and each part is padded to two digits.
    EXPECT_EQ(text("m10") + text("m1") + ":" + text("tens") + text("ones"), "02:05");
    // Set after 125, so a digit that is not rewritten for zero would still show its old value.
    board->Find<TimeBoard>()->SetTimeDisplay(0);
    EXPECT_EQ(text("m10") + text("m1") + ":" + text("tens") + text("ones"), "00:00");
}

/// A child's flick: not straight, not long, not exact in time.
struct Flick {
    const char* what;
    Vec2 travel;  ///< Pixels, y up, at 1280 x 720.
    float seconds;
};

// Serves both TEST_P and TEST_F tests. GetParam() has a value only in the TEST_P ones, so the
// shared helpers take their numbers as arguments.
class BasketballSwipe : public EngineTest, public testing::WithParamInterface<Flick> {
public:
    /// Runs the solo round up to its first waiting ball.
    Ref<BallScript> FirstBall() {
        LoadScene("main");  // The managers that live for the whole run.
        LoadScene("basketball");
        const Ref<BasketballGame> game = BasketballGame::Instance();
        if (!game) return nullptr;
        // Only a round that has not begun is started by hand; one in any later phase is left as it
        // is.
        if (game->gamePhase == BasketballGame::phase::PRE_START) {
            // What the lobby's play button does in solo play.
            game->gameStart = true;
            game->popupActive = false;
            game->gamePhase = BasketballGame::phase::START;
        }
        // The phase alone is not enough, as callers go on to use the ball object. Running out of
        // time is no fatal failure here, so callers assert on the returned ball, which is null
        // when none came.
        EXPECT_TRUE(RunUntil([&] { return game->gamePhase == BasketballGame::phase::INPUT && game->basketball; }));
        return game->basketball ? game->basketball->Find<BallScript>() : nullptr;
    }

    // Plays a whole gesture: down in one frame, evenly spaced moves in the next ones, and up in a
    // last frame at the end point. Positions are screen pixels with y up.
    void Swipe(Vec2 from, Vec2 travel, float seconds) {
        InputFeed::FingerDown(0, from);
        Step();
        // At least one move is sent, even for a duration that rounds to no frames, and this also
        // keeps the division below from having a zero divisor.
        const int frames = std::max(1, RoundToInt(seconds / kFrame));
        for (int i = 1; i <= frames; ++i) {
            // The cast keeps the fraction. With 4 frames the finger is at 1/4, 2/4, 3/4 and 4/4 of
            // the travel; integer division would hold it at the start until the last frame.
            InputFeed::FingerMove(0, from + travel * (static_cast<float>(i) / frames));
            Step();
        }
        InputFeed::FingerUp(0, from + travel);
        Step();
    }
};

TEST_P(BasketballSwipe, ANaturalFlickScores) {
    const Ref<BallScript> ball = FirstBall();
    ASSERT_TRUE(ball);
    const Ref<BasketballGame> game = BasketballGame::Instance();
    // The swipe has to begin where the ball is drawn, so its world position goes through the
    // camera first.
    const Vec2 at = Camera::Main()->WorldToScreen(ball->object->Position().XY());
    Swipe(at, GetParam().travel, GetParam().seconds);
    EXPECT_TRUE(RunUntil([&] { return ball->scored || !ball || ball->ballState == BallScript::state::FLOOR; }, 4));
    const auto* row = BasketballGame::Row(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->score, 1) << GetParam().what;
    // A miss costs a life, so a full count shows that the basket came from the first ball and not
    // from a later try.
    EXPECT_EQ(game->lifes, BasketballGame::kLives) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Flicks, BasketballSwipe,
                         testing::Values(Flick{"straight", {0, 160}, 0.12f}, Flick{"a bit right", {18, 150}, 0.15f},
                                         Flick{"a bit left", {-22, 140}, 0.1f}, Flick{"slow", {8, 130}, 0.3f},
                                         Flick{"short", {-6, 70}, 0.1f}, Flick{"long", {12, 260}, 0.2f},
                                         Flick{"slanted right", {40, 150}, 0.15f},
                                         Flick{"slanted left", {-40, 145}, 0.12f}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "a bit
                             // right" becomes "a_bit_right". Two flicks with the same text would
                             // clash.
                             std::string name = info.param.what;
                             std::ranges::replace(name, ' ', '_');
                             return name;
                         });

TEST_F(BasketballSwipe, ABallThatComesDownBetweenTwoHoopsDropsIntoOneOfThem) {
    // From each spot, a flick that brings the ball down over the gap between two rims, where it could lodge.
    for (const auto& [spot, travel] : {std::pair{Vec3{0, -4.6f}, Vec2{30, 150}},
                                       {Vec3{-3.3f, -4.6f}, Vec2{30, 150}},
                                       {Vec3{3.3f, -4.6f}, Vec2{-90, 150}}}) {
        // Each pass loads the scenes again, so a ball or score from the spot before cannot affect
        // this one.
        const Ref<BallScript> ball = FirstBall();
        ASSERT_TRUE(ball);
        // The ball is moved before the finger goes down, and the swipe starts from the same spot,
        // so finger and ball still agree.
        ball->object->SetPosition(spot);
        Swipe(Camera::Main()->WorldToScreen(spot.XY()), travel, 0.12f);
        bool scored = false;
        float falling = 0;
        EXPECT_TRUE(RunUntil(
            [&] {
                // Kept once seen, so the result holds whatever the flag says in the frame the ball
                // reaches the floor.
                scored = scored || ball->scored;
                // Adds up the time spent coming down. A ball that lodges between two rims stays in
                // this state, and either runs past 1.5 seconds or never reaches the floor within
                // the limit.
                if (ball->ballState == BallScript::state::FLYDOWN) falling += kFrame;
                return ball->ballState == BallScript::state::FLOOR;
            },
            4));
        EXPECT_TRUE(scored) << spot.x;
        EXPECT_LT(falling, 1.5f) << spot.x;
    }
}

TEST_F(BasketballSwipe, AFlatSwipeThrowsNothing) {
    const Ref<BallScript> ball = FirstBall();
    ASSERT_TRUE(ball);
    const Vec2 at = Camera::Main()->WorldToScreen(ball->object->Position().XY());
    // The upward share is 40 / 155 = 0.26, below the 0.5 that the throw test accepts. The ball
    // must stay in SPAWN and the round in INPUT, so the child can try again at no cost.
    Swipe(at, {150, 40}, 0.1f);
    RunFor(1);
    EXPECT_EQ(ball->ballState, BallScript::state::SPAWN);
    EXPECT_EQ(BasketballGame::Instance()->gamePhase, BasketballGame::phase::INPUT);
}

TEST_F(BasketballSwipe, FiveMissesEndTheSoloRoundWithACoin) {
    ASSERT_TRUE(FirstBall());
    const Ref<BasketballGame> game = BasketballGame::Instance();
    for (int miss = 0; miss < BasketballGame::kLives; ++miss) {
        // Each miss needs a ball of its own, so the loop waits until the next one is there before
        // it looks up its position.
        ASSERT_TRUE(RunUntil([&] { return game->gamePhase == BasketballGame::phase::INPUT && game->basketball; }));
        const Vec2 at = Camera::Main()->WorldToScreen(game->basketball->Position().XY());
        // The upward share is 95 / 161 = 0.59, so this counts as a throw, unlike the flat swipe in
        // the test before.
        Swipe(at, {130, 95}, 0.1f);  // Steep enough to throw, too flat to reach a hoop.
        EXPECT_TRUE(RunUntil([&] { return game->lifes == BasketballGame::kLives - miss - 1; }, 4)) << miss;
    }
    ASSERT_TRUE(RunUntil([&] { return game->gamePhase == BasketballGame::phase::RESULTS_WAIT; }, 10));
    EXPECT_EQ(BasketballGame::Row(0)->score, 0);
    // The smallest payout: SoloCoins(0) is 1.
    EXPECT_EQ(RewardScreen::Instance()->rewardCoin, 1);
    for (const Ref<Object>& life : game->lifeObjects) EXPECT_FALSE(life->IsActive());
}

TEST_F(BasketballSwipe, AWaitingBallThatIsKnockedOrLostStillLeavesABallToThrow) {
    ASSERT_TRUE(FirstBall());
    const Ref<BasketballGame> game = BasketballGame::Instance();
    // Gives the player's ball only while it is still unthrown, and null otherwise. It looks the
    // ball up anew on each call, so it also finds one that has replaced a destroyed ball.
    const auto waiting = [&] {
        const Ref<BallScript> own = game->basketball ? game->basketball->Find<BallScript>() : nullptr;
        return own && own->ballState == BallScript::state::SPAWN ? own : nullptr;
    };
    // A missed ball that drops past the spots as the next one appears knocks it, as in a window: it waits where it
    // was put, for the child's flick.
    const Ref<BallScript> knocked = waiting();
    ASSERT_TRUE(knocked);
    const Vec3 spot = knocked->object->Position();
    knocked->object->Find<Body>()->velocity = {2.5f, -1.5f};
    RunFor(2);
    ASSERT_TRUE(waiting());
    // Left to that velocity, the ball would be 5 units to the side after 2 seconds, so a bound of
    // 0.1 shows that it was held or put back.
    EXPECT_LT((waiting()->object->Position() - spot).Length(), 0.1f);
    // However a waiting ball goes, the round has lives left, so another comes.
    waiting()->object->Destroy();
    EXPECT_TRUE(RunUntil([&] { return waiting() != nullptr; }, 2));
    EXPECT_EQ(game->gamePhase, BasketballGame::phase::INPUT);
    // Losing a ball that was never thrown is not a miss.
    EXPECT_EQ(game->lifes, BasketballGame::kLives);
}

TEST_F(BasketballSwipe, TheComputerThrowsLeftOfStraightUpUntilTheClockRunsOut) {
    LoadScene("main");
    LoadScene("basketball");
    const Ref<BasketballGame> game = BasketballGame::Instance();
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    ASSERT_TRUE(game && lobby);
    // Its faces come as codes, which its bubble shows.
    lobby->SinglePlayerChatMessage(":emoji_13:", 1);
    const Ref<Object> face = Scenes::FindByName("bubble_two/emoji", Inactive::Include);
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->IsActive());
    EXPECT_EQ(face->FindChild("picture")->Find<Image>()->sprite.Path(), "basketball_chat/emoji_13");
    RunFor(3.5f);

    // What the lobby does when its computer player has sat down and the countdown has run out.
    lobby->bFakeMultiplayer = true;
    lobby->players[0].bSelf = true;
    lobby->players[1].mode = MinigameStartPopup::kComputer;
    game->gameStart = true;
    game->popupActive = false;
    game->gamePhase = BasketballGame::phase::START;

    int throws = 0;
    Ref<Object> last;
    EXPECT_TRUE(RunUntil(
        [&] {
            const Ref<BallScript> ball =
                game->basketballOpponent ? game->basketballOpponent->Find<BallScript>() : nullptr;
            // One ball is in flight for many frames, so a throw is counted only in the first frame
            // in which a new object is seen outside SPAWN. Holding the last object in a Ref lets
            // the next ball be told apart from it.
            if (ball && ball->ballState != BallScript::state::SPAWN && ball->object != last) {
                last = ball->object;
                ++throws;
                EXPECT_GE(ball->throwDir.x, -0.18f);
                EXPECT_LE(ball->throwDir.x, -0.02f);
                // The direction is not of unit length: y stays 1 and x alone sets the slant, here
                // always a little to the left.
                EXPECT_EQ(ball->throwDir.y, 1);
                EXPECT_GE(ball->throwForce, 760);
                EXPECT_LE(ball->throwForce, 889);
            }
            return game->gamePhase == BasketballGame::phase::RESULTS_WAIT;
        },
        70));
    // More than 20 throws within the 70 second limit means a new one at least every 3.5 seconds,
    // so a computer player that stalls fails here.
    EXPECT_GT(throws, 20);
    EXPECT_GT(BasketballGame::Row(1)->score, 0);
    EXPECT_EQ(RewardScreen::Instance()->screenType, RewardScreen::type::TWO_PLAYER);
    const int coins = RewardScreen::Instance()->rewardCoin;
    EXPECT_TRUE(coins == 2 || coins == 5) << coins;
}

// The forces arrive as plain vectors from another device, so they must pass the same limits as a
// finger's: 5000 is far above the highest swipe force of 980, (-900, 100) is too flat and (0,
// -800) points down.
TEST_F(BasketballSwipe, APeersThrowIsTakenOnlyWithinWhatASwipeCanDo) {
    ASSERT_TRUE(FirstBall());
    const Ref<Object> ball = Instantiate(Load<Template>("players/basketball"), {.position = Vec3{3.3f, -4.6f}});
    const Ref<BallScript> guests = ball->Find<BallScript>();
    guests->isSecondPlayer = true;
    struct Case {
        Vec3 force;
        bool thrown;
    };
    const Case cases[] = {{{0, 5000, 0}, false}, {{-900, 100, 0}, false}, {{0, -800, 0}, false}, {{-40, 820, 0}, true}};
    for (const Case& c : cases) {
        // Only a waiting ball can be thrown, so the state is set back each time; a refusal then
        // comes from the force and not from an earlier case.
        guests->ballState = BallScript::state::SPAWN;
        guests->Throw(c.force, CallInfo{});
        EXPECT_EQ(guests->ballState == BallScript::state::FLYUP, c.thrown) << c.force.x << ", " << c.force.y;
    }
}

TEST_F(BasketballSwipe, AskedForABallAgainAndAgainARowHasOneWaitingAtItsSpot) {
    ASSERT_TRUE(FirstBall());
    // A ball of the room's kind, whose "Spawn" asks for the second row's next ball.
    const Ref<BallScript> asking =
        Instantiate(Load<Template>("players/basketball"), {.position = Vec3{3.3f, -4.6f}})->Find<BallScript>();
    // Takes the asking ball itself out of the count below, which looks for balls in SPAWN.
    asking->ballState = BallScript::state::FLYDOWN;
    const auto waiting = [](bool secondRow) {
        return std::ranges::count_if(Scenes::FindAll<BallScript>(), [&](const Ref<BallScript>& ball) {
            return ball->isSecondPlayer == secondRow && ball->ballState == BallScript::state::SPAWN;
        });
    };
    // As the receiver of a peer's "Spawn" does it, many times between two frames and then in frames after.
    for (int i = 0; i < 20; ++i) asking->Spawn(CallInfo{.sender = 2});
    Step();
    for (int i = 0; i < 20; ++i) {
        asking->Spawn(CallInfo{.sender = 2});
        Step();
    }
    EXPECT_EQ(waiting(true), 1);
    // The first row's ball from FirstBall() has to survive the requests made for the second row.
    EXPECT_EQ(waiting(false), 1);
}

TEST_F(BasketballSwipe, ABasketReportedByTheStreamCountsOnceForItsRow) {
    ASSERT_TRUE(FirstBall());
    const Ref<Object> ball = Instantiate(Load<Template>("players/basketball"), {.position = Vec3{3.3f, -4.6f}});
    const Ref<BallScript> copy = ball->Find<BallScript>();
    auto report = [&](bool scored) {
        NetworkValues stream;
        // The stream has no field names, so the order and types here must match what ReadStream
        // takes; a change there has to be made here too.
        stream.Write(static_cast<int>(BallScript::state::FLYDOWN), Vec3{3.3f, 3.2f}, Vec2{0, -4}, 0.0f, 0.52f, 0.85f,
                     true, scored);
        copy->ReadStream(stream);
    };
    const int before = BasketballGame::Row(1)->score;
    report(false);
    EXPECT_EQ(BasketballGame::Row(1)->score, before);
    // The stream repeats the ball's state, so the same basket arrives many times. Three reports
    // must add one point, and only to the second row.
    for (int repeat = 0; repeat < 3; ++repeat) report(true);
    EXPECT_EQ(BasketballGame::Row(1)->score, before + 1);
    EXPECT_EQ(BasketballGame::Row(0)->score, 0);
}

/// Baskets put straight into the hoops' sensors, without a throw.
class BasketballHoops : public BasketballSwipe {
public:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests may use game and
        // row without checks.
        ASSERT_TRUE(FirstBall());
        game = BasketballGame::Instance();
        row = BasketballGame::Row(0);
    }

    // Makes a ball that looks to the detector like one falling through the hoop: coming down, past
    // both heights and present in both of its sensor lists. Two frames let the detector count it,
    // and the ball is then destroyed so that it cannot count again. Hoops are numbered from 0 to
    // 2.
    void Basket(int hoop) {
        const Ref<ScoreDetector> detector = game->scoreDetectors.at(hoop);
        const Ref<Object> ball = Instantiate(game->basketballPrefab, {.position = detector->object->Position()});
        const Ref<BallScript> script = ball->Find<BallScript>();
        script->ballState = BallScript::state::FLYDOWN;
        script->reachedHeightLower = script->reachedHeightUpper = true;
        detector->ball1.push_back(ball);
        detector->ball2.push_back(ball);
        Step(2);
        ball->Destroy();
        Step();
    }

    // Score and level must fit together, one level for every five baskets: 44 goes with 8 and 74
    // with 14, each one basket short of the next level.
    void PlayFrom(int score, int level) {
        row->score = score;
        game->currentLevel = level;
    }

    Ref<BasketballGame> game;
    MinigameStartPopup::MinigamePlayer* row = nullptr;
};

TEST_F(BasketballHoops, EveryFifthBasketRaisesTheLevelOnce) {
    // The result is worked out before the level rises, so the first basket that adds to it is the
    // sixth, scored at level 1.
    const int results[] = {0, 0, 0, 0, 0, 1};  // The basket that reaches 5 is still at level 0.
    for (int basket = 0; basket < 6; ++basket) {
        Basket(2);
        EXPECT_EQ(row->score, basket + 1);
        EXPECT_EQ(row->result, results[basket]) << basket;
    }
    EXPECT_EQ(game->currentLevel, 1);
}

TEST_F(BasketballHoops, PairedHoopsCountOnceBothAreDone) {
    PlayFrom(44, 8);
    Basket(2);  // 45: paired hoops from now on, on all but the last.
    EXPECT_EQ(game->currentLevel, 9);
    EXPECT_TRUE(game->scoreDetectors[0]->twoBoards);
    EXPECT_FALSE(game->scoreDetectors[2]->twoBoards);

    Basket(0);
    // Half of a pair changes no score; it only shows the check mark on the hoop that is done.
    EXPECT_EQ(row->score, 45);
    EXPECT_TRUE(game->miss);
    EXPECT_TRUE(game->scoreDetectors[0]->check->IsActive());
    Basket(1);
    EXPECT_EQ(row->score, 46);
    // The next level score is 50, so 46 leaves the level alone.
    EXPECT_EQ(game->currentLevel, 9);
    RunFor(0.6f);
    EXPECT_FALSE(game->scoreDetectors[0]->check->IsActive());
}

TEST_F(BasketballHoops, APartialBasketOfThreeHoopsAsksForNoFurtherLevel) {
    PlayFrom(74, 14);
    Basket(2);  // 75: all three hoops from now on, and the last level.
    EXPECT_EQ(game->currentLevel, 15);
    // Taken after the basket that reached 75, so the later comparison covers only the set of three
    // hoops.
    const int result = row->result;
    Basket(0);
    Basket(1);
    // The score rests at 75, itself a level score, while hoops 0 and 1 are hit. A level check made
    // on every hit would raise the level again here.
    EXPECT_EQ(row->score, 75);
    EXPECT_EQ(game->currentLevel, 15);
    Basket(2);
    EXPECT_EQ(row->score, 76);
    EXPECT_EQ(row->result, result + 5);
    EXPECT_EQ(game->currentLevel, 15);
}

}  // namespace
}  // namespace roam
