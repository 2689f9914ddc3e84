/*
 * Checks a lane-crossing game on two levels: its rule functions, called with plain numbers, and
 * its whole scene, stepped through frames under fed finger input. The scene tests share a fixture
 * that loads the scenes, starts a run and turns swipes into landed hops. A test that needs a
 * certain hazard lays its row code before play begins, hops up to it and runs until the game's
 * state changes. The runner can be used only after a successful start; tests of track generation
 * and row templates need just the loaded scene.
 */
#include <algorithm>
#include <cmath>

#include "minigames/arcade/crossroad/crossroad_game.h"
#include "minigames/arcade/crossroad/crossroad_parts.h"
#include "minigames/arcade/crossroad/crossroad_player.h"
#include "minigames/arcade/crossroad/crossroad_rules.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "support/call_rules.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using crossroad::Hop;
using Runner = CrossRoadPlayer::state;
using State = CrossRoadGame::state;

TEST(CrossRoadRules, ASwipeIsReadAsAHop) {
    constexpr float kThresh = 40;
    struct Case {
        // Where the finger lifts, measured from where it went down, in the same units as the
        // threshold.
        Vec2 end;
        Hop hop;
    };
    for (const Case c : {Case{{0, 0}, Hop::Forward},    // a tap
                         {{10, 30}, Hop::Forward},      // shorter than a swipe
                         {{30, 200}, Hop::Forward},     // up
                         {{-200, 20}, Hop::Left},       // to the left
                         {{200, -20}, Hop::Right},      // to the right
                         {{0, -200}, Hop::None},        // straight down
                         {{kThresh, 0}, Hop::None},     // sideways, exactly a swipe's least length
                         {{-200, -150}, Hop::None}}) {  // down and to the left
        // The touch starts at (100, 100) and not at the origin, so a reading that used the lift
        // point alone, and not the difference, would fail. The offset (10, 30) is about 31.6 long,
        // under the 40 of a swipe, and so counts as a tap.
        EXPECT_EQ(crossroad::ReadSwipe({100, 100}, Vec2{100, 100} + c.end, kThresh), c.hop)
            << c.end.x << "," << c.end.y;
    }
    // The lanes run at a slant, so each hop changes both coordinates. From (2.7, 1) a forward hop
    // adds (1.35, 1), a left one (-1.35, 0.5) and a right one (1.35, -0.5), which makes left and
    // right exact opposites.
    const Vec3 from{2.7f, 1, 0};
    EXPECT_EQ(crossroad::HopTarget(from, {}, Hop::Forward, 1), (Vec3{4.05f, 2, 0}));
    EXPECT_EQ(crossroad::HopTarget(from, {}, Hop::Left, 1), (Vec3{1.35f, 1.5f, 0}));
    EXPECT_EQ(crossroad::HopTarget(from, {}, Hop::Right, 1), (Vec3{4.05f, 0.5f, 0}));
    // A swipe of no direction keeps the target where the last hop ended.
    EXPECT_EQ(crossroad::HopTarget(from, {9, 9, 0}, Hop::None, 1), (Vec3{9, 9, 0}));
    // The side limit moves with the slanted lanes. At height 0 it lies between 10.7 and 10.8, yet
    // 13.4 is still inside at height 2, because two forward hops from (10.7, 0) lead to (13.4, 2).
    EXPECT_TRUE(crossroad::PastBorder({10.8f, 0, 0}));
    EXPECT_TRUE(crossroad::PastBorder({-10.8f, 0, 0}));
    EXPECT_FALSE(crossroad::PastBorder({10.7f, 0, 0}));
    EXPECT_FALSE(crossroad::PastBorder({13.4f, 2, 0}));
}

TEST(CrossRoadRules, RowsFollowOnTheGridAndStartTheirCycleInPhase) {
    // The input is slightly off the grid on purpose. The result equals the near grid point (1.35,
    // 2.5) plus three forward hops, (4.05, 3), so small errors in one row's position do not build
    // up along the track.
    const Vec3 next = crossroad::NextRowPosition({1.30f, 2.74f, 0});
    EXPECT_NEAR(next.x, 5.40f, 1e-4);
    EXPECT_NEAR(next.y, 5.5f, 1e-4);
    EXPECT_NEAR(crossroad::StartTime(5.2f, 2), -2.4f, 1e-4);  // A race row 4.2 s after the start, shifted by 1 s.
    EXPECT_NEAR(crossroad::StartTime(1, 2), -0.5f, 1e-4);     // The same row alone.
    const Vec3 snapped = crossroad::SnapToGrid({4.2f, 1.1f, 0});
    EXPECT_NEAR(snapped.x, 4.05f, 1e-4);
    EXPECT_NEAR(snapped.y, 1.5f, 1e-4);
    // The code 20 at index 2 gives a distance of 12; a list without that code gives -1, which
    // callers can tell from a real distance.
    EXPECT_FLOAT_EQ(crossroad::FinishLineDistance({0, 7, 20, 1}), 12);
    EXPECT_FLOAT_EQ(crossroad::FinishLineDistance({0, 7, 1}), -1);
}

TEST(CrossRoadRules, ASoloScorePaysCoinsStarsAndChances) {
    struct Case {
        int score;
        MinigameReward reward;
    };
    // The first two values are 1 even for a score of 0, while the other three start from 0. The
    // third value fits a third of the score rounded to the nearest whole: 2 gives 1, 37 gives 12
    // and 100 gives 33, so cutting off the fraction would fail at 2.
    for (const Case c :
         {Case{0, {1, 1, 0, 0, 0}}, {2, {1, 1, 1, 0, 0}}, {37, {5, 4, 12, 6, 3}}, {100, {12, 10, 33, 17, 8}}}) {
        const MinigameReward got = crossroad::SoloReward(c.score);
        EXPECT_EQ(got.coin, c.reward.coin) << c.score;
        EXPECT_EQ(got.xp, c.reward.xp) << c.score;
        EXPECT_EQ(got.common, c.reward.common) << c.score;
        EXPECT_EQ(got.rare, c.reward.rare) << c.score;
        EXPECT_EQ(got.epic, c.reward.epic) << c.score;
    }
}

TEST(CrossRoadCalls, APeersCallIsHeldToItsSenderAndRanges) {
    // Each refused start differs from a plain valid one in a single value just past its range,
    // such as 21 where 20 is accepted above, so a failure points at one limit.
    ExpectCallRules("CrossRoadPlayer",
                    {{"CrossRoadStart", "[[100001, 200001], [0, 3], [0, 20], [false], [0.5, 3]]", true},
                     {"CrossRoadStart", "[[100001], [8], [0], [false], [1]]", false},
                     {"CrossRoadStart", "[[100001], [-1], [0], [false], [1]]", false},
                     {"CrossRoadStart", "[[100001], [0], [21], [false], [1]]", false},
                     {"CrossRoadStart", "[[100001], [0], [-1], [false], [1]]", false},
                     {"CrossRoadMove", "[[1.35, 1, 0], 200001, 0]", true},
                     {"CrossRoadMove", "[[1.35, 1, 0], 200001, 3]", false},
                     {"CrossRoadKill", "[2, 200001]", true},
                     {"CrossRoadKill", "[3, 200001]", false},
                     {"CrossRoadKill", "[-1, 200001]", false},
                     {"CrossRoadFinish", "[200001]", true}});
    ExpectCallSenders("CrossRoadPlayer", Senders::Master, {"CrossRoadStart", "CrossRoadSpawnTile"});
    ExpectCallSenders("CrossRoadPlayer", Senders::Owner, {"CrossRoadMove", "CrossRoadKill", "CrossRoadFinish"});
}

/// The lane race alone, begun as the lobby's play button begins it, on a track that a test may lay itself.
class CrossRoadSolo : public EngineTest {
protected:
    Ref<CrossRoadGame> Load() {
        LoadScene("main");
        LoadScene("crossroad");
        game = CrossRoadGame::Instance();
        if (!game || !MinigameStartPopup::Instance()) {
            // A recorded failure does not stop the test by itself. The null return does that,
            // through the ASSERT_TRUE that callers put around this call.
            ADD_FAILURE() << "no game";
            return nullptr;
        }
        Step();
        return game;
    }

    /// Starts the run; `first` lays the first generated rows.
    Ref<CrossRoadGame> Begin(const std::vector<int>& first = {}) {
        if (!Load()) return nullptr;
        MinigameStartPopup::Instance()->StartButton();
        // The codes are written after the button press and before the frames that lead to play.
        // The index is not checked, so `first` must not be longer than the generated track.
        for (int row = 0; row < static_cast<int>(first.size()); ++row) game->levelGen[row] = first[row];
        if (!RunUntil([&] { return game->gameState == State::PLAY; })) {
            ADD_FAILURE() << "state " << static_cast<int>(game->gameState);
            return nullptr;
        }
        // Looked up only once play has begun; Swipe and the tests read this field without a null
        // check, so they must not run after a failed start.
        runner = game->player->Find<CrossRoadPlayer>();
        return game;
    }

    /// A finger goes down and up on the screen, `by` pixels apart, and the hop that it asks for lands.
    void Swipe(Vec2 by = {}) {
        const Vec2 from{640, 300};
        InputFeed::FingerDown(0, from);
        // A frame passes between down and up, so that the game meets the press and the release in
        // separate frames.
        Step();
        InputFeed::FingerUp(0, from + by);
        Step();
        // Returns at once if no hop began, for example when the runner has already ended. The
        // result is ignored, so callers check the steps or the state themselves.
        RunUntil([&] { return runner->playerState != Runner::MOVE; }, 2);
    }

    Ref<CrossRoadGame> game;
    Ref<CrossRoadPlayer> runner;
};

TEST_F(CrossRoadSolo, ATapIsOneHopForwardAndASwipeTurns) {
    // Row code 0 is a rest row, which keeps hazards of the first row out of a test about movement.
    ASSERT_TRUE(Begin({0}));
    const Vec3 start = runner->object->Position();
    Swipe();
    // The hop ends waiting for the next swipe, and one tap is one hop however long the runner then stands.
    RunFor(1);
    EXPECT_EQ(runner->playerState, Runner::TAP);
    EXPECT_FALSE(runner->tapped);
    EXPECT_EQ(runner->steps, 1);
    EXPECT_EQ(game->score, 1);
    EXPECT_NEAR(runner->object->Position().x, start.x + 1.35f, 1e-3);
    EXPECT_NEAR(runner->object->Position().y, start.y + 1, 1e-3);
    // From (1.35, 1) past the start, the left hop leads to (0, 1.5) and the right hop below leads
    // back to (1.35, 1). Neither adds a step or a point, although the left one raises the height.
    Swipe({-200, 0});
    EXPECT_EQ(runner->steps, 1);
    EXPECT_NEAR(runner->object->Position().x, start.x, 1e-3);
    EXPECT_NEAR(runner->object->Position().y, start.y + 1.5f, 1e-3);
    Swipe({200, -10});
    EXPECT_NEAR(runner->object->Position().x, start.x + 1.35f, 1e-3);
    EXPECT_NEAR(runner->object->Position().y, start.y + 1, 1e-3);
    EXPECT_EQ(game->score, 1);
}

TEST_F(CrossRoadSolo, ACharacterTheSceneLacksKeepsTheRunnersLook) {
    ASSERT_TRUE(Begin());
    ASSERT_GE(runner->sprites.size(), 2u);
    // Character 1 is set first because a fallback to character 0 would then show up as a change.
    runner->SetCharacter(1);
    ASSERT_EQ(runner->characterType, 1);
    const Asset<Sprite> look = runner->body->GetSprite();
    const Asset<AnimatorController> moves = runner->animator->Controller();
    // One below the first index, one past the last, and a number far outside.
    for (const int character : {-1, static_cast<int>(runner->sprites.size()), 255}) {
        runner->SetCharacter(character);
        EXPECT_EQ(runner->characterType, 1) << character;
        EXPECT_EQ(runner->body->GetSprite(), look) << character;
        EXPECT_EQ(runner->animator->Controller(), moves) << character;
    }
}

TEST_F(CrossRoadSolo, ARunnerThatWaitsFallsOutOfView) {
    ASSERT_TRUE(Begin());
    // No input is fed at all, so the run has to end by itself. The long limit leaves time for the
    // view to move on past the runner.
    ASSERT_TRUE(RunUntil([&] { return game->gameState != State::PLAY; }, 60));
    EXPECT_EQ(runner->playerState, Runner::END);
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::RESULTS; }, 5));
}

TEST_F(CrossRoadSolo, AHopIntoTheRiverSinksAndEndsTheRun) {
    ASSERT_TRUE(Begin({10}));  // A river three hops ahead, in the second lane of the first row.
    Swipe();
    Swipe();
    Swipe();
    ASSERT_EQ(runner->steps, 3);
    // Wait for open water ahead, with no raft to land on.
    const Vec2 ahead = (runner->object->Position() + Vec3{1.35f, 1, 0}).XY();
    // The point is where a forward hop would land. Rafts carry the tag of a landing floor, so the
    // hop waits until no collider there has it; otherwise the runner could land and live.
    ASSERT_TRUE(RunUntil([&] {
        const auto hits = Physics::AtPoint(ahead);
        return std::ranges::none_of(hits, [](const Ref<Collider>& hit) { return hit->object->tag == "hoop_floor"; });
    }));
    Swipe();
    // The hop into the water is not counted as a step.
    EXPECT_EQ(runner->steps, 3);
    ASSERT_TRUE(RunUntil([&] { return runner->playerState == Runner::END; }, 3));
    EXPECT_EQ(game->gameState, State::END);
    // A swipe while it sinks or after brings nobody back.
    Swipe();
    EXPECT_EQ(runner->playerState, Runner::END);
}

TEST_F(CrossRoadSolo, ATruckKnocksTheRunnerOut) {
    ASSERT_TRUE(Begin({6}));  // A road in the second lane of the first row, with one truck on it.
    Swipe();
    Swipe();
    Swipe();
    Swipe();
    ASSERT_EQ(runner->steps, 4);
    // No more swipes follow: the runner stands on the road until the truck reaches it.
    ASSERT_TRUE(RunUntil([&] { return game->gameState != State::PLAY; }, 6));
    EXPECT_EQ(runner->playerState, Runner::END);
    EXPECT_LT(runner->object->Position().y, Camera::Main()->object->Position().y + 6);
}

TEST_F(CrossRoadSolo, ACarOfALaneKnocksTheRunnerOut) {
    ASSERT_TRUE(Begin({13}));  // A kart track with a road of cars between its two lanes, the road five hops ahead.
    for (int hop = 0; hop < 5; ++hop) Swipe();
    ASSERT_EQ(runner->steps, 5);
    ASSERT_TRUE(RunUntil([&] { return game->gameState != State::PLAY; }, 20));
    // Distance in the plane from the runner to the closest of the things, leaving out depth. An
    // empty list gives 1e9, so a check that something is near cannot pass on nothing.
    const auto nearest = [&](const std::vector<Ref<Object>>& things) {
        float distance = 1e9f;
        for (const Ref<Object>& thing : things) {
            distance = std::min(distance, (thing->Position() - runner->object->Position()).XY().Length());
        }
        return distance;
    };
    // A car is on the runner, and neither kart is near it.
    std::vector<Ref<Object>> cars;
    for (const Ref<CrossRoadCar>& car : Scenes::FindAll<CrossRoadCar>()) cars.push_back(car->object);
    // Both kinds of vehicle move on this row, so the end of the run alone does not tell which one
    // hit. The distances do: a car within 1.6 and the karts beyond 2.
    EXPECT_LT(nearest(cars), 1.6f);
    std::vector<Ref<Object>> karts = Scenes::FindAllByName("v0_0");
    for (const Ref<Object>& kart : Scenes::FindAllByName("v0_1")) karts.push_back(kart);
    EXPECT_GT(nearest(karts), 2.0f);
    EXPECT_EQ(runner->playerState, Runner::END);
}

TEST_F(CrossRoadSolo, ALongRunGrowsItsTrackAndARaceTrackEnds) {
    ASSERT_TRUE(Begin());
    // Five rows are spawned from the last generated index. The first uses the code already there
    // and the other four each append one, so the counter ends at kSoloRows + 4 and the list has
    // grown by only four.
    game->currentTile = crossroad::kSoloRows - 1;
    for (int i = 0; i < 5; ++i) game->SpawnTile(true);
    EXPECT_EQ(game->currentTile, crossroad::kSoloRows + 4);
    EXPECT_EQ(static_cast<int>(game->levelGen.size()), crossroad::kSoloRows + 4);
    // No finish code may appear in the added rows, as a solo run has no finish line.
    EXPECT_TRUE(std::ranges::all_of(game->levelGen, [](int code) { return code >= 0 && code < crossroad::kFinish; }));
    const size_t rows = game->currentRoads.size();
    // A race has a fixed length: with the counter at its end, a spawn adds no road and leaves the
    // counter alone.
    game->currentTile = crossroad::kRaceRows;
    game->SpawnTile(false);
    EXPECT_EQ(game->currentRoads.size(), rows);
    EXPECT_EQ(game->currentTile, crossroad::kRaceRows);
}

TEST_F(CrossRoadSolo, TracksKeepToTheirBands) {
    ASSERT_TRUE(Load());
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Seeding before each generation makes a track repeatable from the seed printed with a
        // failure.
        Random::Seed(seed);
        game->GenerateLevel();
        const std::vector<int>& codes = game->levelGen;
        ASSERT_EQ(codes.size(), size_t{crossroad::kSoloRows});
        EXPECT_LE(codes[0], crossroad::kLastRest);
        // Both generators write coinGen, so the solo coins must be checked before the race track
        // is generated below.
        EXPECT_FALSE(game->coinGen[0]);
        for (int row = 1; row < crossroad::kSoloRows; ++row) {
            const int code = codes[row];
            const int before = codes[row - 1];
            ASSERT_TRUE(code >= 0 && code < crossroad::kFinish) << row;
            // A rest row, or a plain hazard, is always followed by a hazard.
            if (before < crossroad::kFirstHard) {
                // Read the other way round, a code below kFirstHazard can come only right after
                // one of kFirstHard or above.
                EXPECT_GE(code, crossroad::kFirstHazard) << seed << " " << row;
            }
        }
        game->GenerateLevelMulti();
        const std::vector<int>& race = game->levelGenMulti;
        ASSERT_EQ(race.size(), size_t{crossroad::kRaceRows});
        EXPECT_LE(race[0], crossroad::kLastRest);
        EXPECT_EQ(race[crossroad::kRaceFinishRow], crossroad::kFinish);
        // Past the finish there are only rest rows, so a runner who has crossed the line meets no
        // hazard.
        for (int row = crossroad::kRaceFinishRow + 1; row < crossroad::kRaceRows; ++row) {
            EXPECT_LE(race[row], crossroad::kLastRest);
        }
        // The finish row is at the same index for every seed, so the distance does not vary with
        // the random rows.
        EXPECT_FLOAT_EQ(game->finishLineDistance, 36);
        EXPECT_TRUE(std::ranges::none_of(game->coinGen, [](bool coin) { return coin; }));
    }
}

TEST_F(CrossRoadSolo, EveryRowTemplateTriggersOnlyByItsHazardsAndCoins) {
    ASSERT_TRUE(Load());
    ASSERT_EQ(static_cast<int>(game->availableRoads.size()), crossroad::kRowCodes);
    EXPECT_NE(game->roadDifficulty, 0);
    EXPECT_GE(game->currentRoads.size(), 2u);
    int hazards = 0;
    for (int code = 0; code < crossroad::kRowCodes; ++code) {
        const Ref<Object> row = Instantiate(game->availableRoads[code], {.position = Vec3{0, 100, 0}});
        ASSERT_TRUE(row && row->Find<CrossRoadTile>()) << code;
        // Inactive parts are included, so a collider that is switched off in the template is held
        // to the same rule.
        for (const Ref<Collider>& collider : row->FindAllInChildren<Collider>(Inactive::Include)) {
            const Ref<Object>& part = collider->object;
            // What a hop lands on, is stopped by or sinks into is found by a query, never by a contact.
            const bool landing = part->tag == "hoop_floor" || part->tag == "obstacle" || part->tag == "cross_dropoff" ||
                                 part->Find<CrossRoadTile>();
            if (landing) {
                EXPECT_FALSE(collider->isTrigger) << code << " " << part->Path();
            } else if (collider->isTrigger && !part->FindInParents<CrossRoadCoin>()) {
                // Triggers under a coin are left out, so the final count shows that the templates
                // still hold hazards that work by contact. Without it, the loop would also pass on
                // rows with no hazard triggers.
                ++hazards;
            }
        }
        row->Destroy();
    }
    EXPECT_GT(hazards, 0);
}

TEST_F(CrossRoadSolo, EveryRunOfAComputerRunnerEnds) {
    // A computer runner taps and swipes at random; whatever it meets, every run comes to its results.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        ASSERT_TRUE(Begin()) << seed;
        // The picks come from a generator of their own, so choosing input does not use up numbers
        // from the game's seeded one.
        uint64_t draw = seed * 7919;
        const bool ended = RunUntil(
            [&] {
                // Advances on every check, even when the runner cannot take input, so the picks
                // depend on the timing of the run as well as on the seed.
                draw = draw * 6364136223846793005ULL + 1442695040888963407ULL;
                if (runner && (runner->playerState == Runner::TAP || runner->playerState == Runner::INPUT)) {
                    // The high bits are used because the low bits of such a generator repeat after
                    // short periods. Of the twelve values, 0 swipes left, 1 swipes right, 2 and 3
                    // tap, and the other eight wait.
                    const int pick = static_cast<int>((draw >> 33) % 12);
                    if (pick == 0 || pick == 1) {
                        InputFeed::FingerDown(0, {640, 300});
                        // This steps a frame from inside the condition that RunUntil is checking,
                        // so the press and the release again fall in separate frames.
                        Step();
                        InputFeed::FingerUp(0, {640 + (pick == 1 ? 200.0f : -200.0f), 300});
                    } else if (pick < 4) {
                        InputFeed::FingerDown(0, {640, 300});
                        Step();
                        InputFeed::FingerUp(0, {640, 300});
                    }
                }
                return game->gameState == State::RESULTS;
            },
            600);
        EXPECT_TRUE(ended) << "seed " << seed << " score " << game->score;
    }
}

}  // namespace
}  // namespace roam
