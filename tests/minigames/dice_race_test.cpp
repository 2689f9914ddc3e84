#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "minigames/board/dice_race/board.h"
#include "minigames/board/dice_race/click_jump_game.h"
#include "minigames/board/dice_race/dice_rules.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using Phase = ClickJumpGame::phase;
using Row = MinigameStartPopup::MinigamePlayer;

struct SixCase {
    DiceRoll roll;
    double chance;
};

class DiceRollTest : public testing::TestWithParam<SixCase> {};

TEST_P(DiceRollTest, FavoursAStuckColourAsDesigned) {
    constexpr int kDraws = 60000;
    Random::Seed(7);
    int sixes = 0;
    for (int i = 0; i < kDraws; ++i) {
        const int face = GetParam().roll.Draw();
        ASSERT_GE(face, 1);
        ASSERT_LE(face, 6);
        sixes += face == 6;
    }
    EXPECT_NEAR(static_cast<double>(sixes) / kDraws, GetParam().chance, 0.01);
}

// All home, then pawns only in the lane, then a pawn on the ring; the modifier is missed turns less sixes in a row.
INSTANTIATE_TEST_SUITE_P(Chances, DiceRollTest,
                         testing::Values(SixCase{{.modifier = -2}, 1.0 / 6}, SixCase{{.modifier = -1}, 7.0 / 12},
                                         SixCase{{.modifier = 0}, 13.0 / 18}, SixCase{{.modifier = 2}, 25.0 / 30},
                                         SixCase{{.modifier = -1, .pawnsOut = true}, 0},
                                         SixCase{{.modifier = 0, .pawnsOut = true}, 1.0 / 6},
                                         SixCase{{.modifier = 2, .pawnsOut = true}, 3.0 / 8},
                                         SixCase{{.modifier = 3, .pawnsOut = true}, 1},
                                         SixCase{{.modifier = -5, .pawnsOut = true}, 0},
                                         SixCase{{.modifier = -1, .pawnsOut = true, .pawnOnTrack = true}, 1.0 / 6},
                                         SixCase{{.modifier = -2, .pawnsOut = true, .pawnOnTrack = true}, 0}));

/// The race's scene, with its lobby kept still: the rows are seated by hand, as the lobby would seat them.
class DiceRaceTest : public EngineTest {
protected:
    void Open() {
        LoadScene("click_and_jump");
        Step();
        lobby = MinigameStartPopup::Instance();
        ASSERT_TRUE(lobby);
        lobby->SetEnabled(false);
        game = ClickJumpGame::Instance();
        ASSERT_TRUE(game);
    }

    /// Seats one row for each colour given, all computers; -1 leaves that seat free.
    void Seat(const std::vector<int>& colors) {
        lobby->playerCount = static_cast<int>(colors.size());
        lobby->players.assign(colors.size(), Row{});
        lobby->playerColors = colors;
        lobby->playerChars.assign(colors.size(), 0);
        for (int seat = 0; seat < static_cast<int>(colors.size()); ++seat) {
            lobby->players[seat].viewID = seat + 1;  // 0 would name nobody.
            lobby->playerChars[seat] = seat;
        }
        game->StartSingleplayer();
        for (Row& row : lobby->players)
            row.mode = row.color < 0 ? MinigameStartPopup::kFree : MinigameStartPopup::kComputer;
    }

    /// Taps the die when it is offered, else the first of the local player's pawns that glows, as a child does; a
    /// tap takes a few frames, from a finger's landing to its lifting.
    void TapWhatGlows() {
        constexpr int kTapFrames = 6;
        if (++tapFrames % kTapFrames != 0) return;
        Ref<Object> target = game->diceBubble->GetBool("active") ? game->diceBubble->object : nullptr;
        for (const Ref<ClickJumpPawn>& pawn : game->Pawns()) {
            if (!target && pawn->active && game->IsLocalColor(pawn->Color())) target = pawn->object;
        }
        const Ref<Collider> place = target ? target->FindInChildren<Collider>() : nullptr;
        if (!place) return;
        const Vec2 at = Camera::MainView().Point(place->Bounds().Center());
        InputFeed::FingerDown(0, at);
        InputFeed::FingerUp(0, at);
    }

    /// Game seconds that a race of that seed takes, from the first turn to the results: a child who taps the die and
    /// a glowing pawn at once, against three computers that keep to the game's own pauses. Each race starts afresh,
    /// so that a seed's race is the same whichever races ran before it; -1 when it has not ended after 20 minutes.
    double RaceWithInstantTaps(int seed) {
        settings.seed = seed;
        Restart();
        Open();
        Seat({0, 1, 2, 3});
        lobby->players[0].mode = MinigameStartPopup::kHuman;
        // As the lobby's start puts its backdrop and picker away, so that the board takes taps.
        lobby->fader->SetBool("active", false);
        lobby->characterSelection->SetBool("active", false);
        game->popupActive = false;
        tapFrames = 0;
        const double start = Time::Now();
        const bool ended = RunUntil(
            [&] {
                TapWhatGlows();
                return game->gamePhase == Phase::END;
            },
            20 * 60);
        return ended ? Time::Now() - start : -1;
    }

    int PawnsOf(int color) const {
        int count = 0;
        for (const Ref<ClickJumpPawn>& pawn : game->Pawns()) count += pawn->Color() == color;
        return count;
    }

    Ref<MinigameStartPopup> lobby;
    Ref<ClickJumpGame> game;
    int tapFrames = 0;
};

TEST_F(DiceRaceTest, ComputerRacesAlwaysEndWithOneColourHome) {
    // Four, three and two colours, with a free seat among them; faster than real time, as a tired parent would wish.
    const std::vector<std::vector<int>> tables = {{0, 1, 2, 3}, {2, -1, 0, 3}, {1, 3}};
    for (int seed = 1; seed <= 15; ++seed) {
        SCOPED_TRACE(seed);
        settings.seed = seed;
        Restart();
        Open();
        Time::SetScale(6);
        const std::vector<int>& colors = tables[seed % tables.size()];
        Seat(colors);
        ASSERT_TRUE(RunUntil([&] { return game->gamePhase == Phase::END; }, 3000))
            << "stalled in phase " << static_cast<int>(game->gamePhase);
        int winners = 0;
        for (const Row& row : lobby->players) {
            if (row.mode == MinigameStartPopup::kFree) continue;
            EXPECT_LE(row.score, 4);
            winners += row.score == 4;
        }
        EXPECT_EQ(winners, 1);
        for (int color = 0; color < ClickJumpGame::kColors; ++color) {
            const bool seated = std::ranges::find(colors, color) != colors.end();
            EXPECT_EQ(PawnsOf(color), seated ? 4 : 0);
        }
        Time::SetScale(1);
    }
}

TEST_F(DiceRaceTest, ARaceWithInstantTapsLastsAtMostFourMinutes) {
    // How long a race takes is mostly how many sixes let pawns out, so it is judged over many seeds: the eight longest
    // races of this board in its first two thousand seeds (1962 took 195 s), the four longest of the whole ring that
    // it replaced in its first three hundred (130 took 286 s there), and a spread of ordinary ones. They keep half a
    // minute under four minutes, so that the seeds left out have room too.
    constexpr std::array kLongestSeeds = {1962, 214, 1664, 325, 416, 224, 458, 1311, 130, 32, 60, 230};
    constexpr int kSpread = 16;
    constexpr double kLongest = 3.5 * 60;
    std::vector<int> seeds(kLongestSeeds.begin(), kLongestSeeds.end());
    for (int seed = 1; seed <= kSpread; ++seed) seeds.push_back(seed);
    double seconds = 0;
    for (const int seed : seeds) {
        SCOPED_TRACE(seed);
        const double race = RaceWithInstantTaps(seed);
        ASSERT_GT(race, 0) << "the race did not end";
        EXPECT_LE(race, kLongest);
        if (seed <= kSpread) seconds += race / kSpread;
    }
    EXPECT_LE(seconds, 2.25 * 60);
}

TEST_F(DiceRaceTest, APawnLeavesOnASixCapturesOnItsEntryAndCannotPassItsLane) {
    Open();
    Seat({0, 1});
    Step(2);
    ASSERT_EQ(game->gamePhase, Phase::DICE);
    game->popupActive = true;  // The test moves the pieces itself.

    const auto step = [&](const std::string& name) { return Scenes::FindByName(name)->Find<ClickJumpStep>(); };
    std::map<std::string, Ref<ClickJumpPawn>> pawn;
    for (const Ref<ClickJumpPawn>& p : game->Pawns()) pawn[p->currentStep->object->name] = p;
    const Ref<ClickJumpPawn> blue = pawn["start_blue_1"];
    const Ref<ClickJumpPawn> red = pawn["start_red_1"];

    // A blue pawn waits on red's entry, the corner where blue turns in; a red pawn leaving home captures it there.
    blue->currentStep->currentPawn = nullptr;
    blue->PlaceOn(step("ring_01"));
    game->currentRoll = 6;
    game->activePlayer = ClickJumpGame::player::RED;
    game->GetPlayerWithActiveColor();
    game->gamePhase = Phase::CHECK_STEP;
    game->activePawns.clear();
    game->pawnsChecked = 0;
    Step();
    EXPECT_TRUE(red->active);
    EXPECT_TRUE(red->knockOut);
    EXPECT_FALSE(pawn["start_blue_2"]->active);

    red->steps = 1;
    game->gamePhase = Phase::MOVE;
    ASSERT_TRUE(RunUntil([&] { return red->currentStep == step("ring_01"); }, 5));
    EXPECT_EQ(step("ring_01")->currentPawn, red);
    EXPECT_EQ(blue->currentStep->stepType, ClickJumpStep::type::START);
    EXPECT_EQ(blue->currentStep->currentPawn, blue);

    // From its own corner a blue pawn captures the red one with a one, or jumps it and turns into its lane.
    blue->currentStep->currentPawn = nullptr;
    blue->PlaceOn(step("ring_00"));
    game->currentRoll = 1;
    EXPECT_TRUE(blue->CheckColorSteps(ClickJumpPawn::color::BLUE));
    EXPECT_TRUE(blue->knockOut);
    EXPECT_FALSE(blue->bEntersGoalArea);
    game->currentRoll = 2;
    EXPECT_TRUE(blue->CheckColorSteps(ClickJumpPawn::color::BLUE));
    EXPECT_FALSE(blue->knockOut);
    EXPECT_TRUE(blue->bEntersGoalArea);

    // Inside its lane it goes no further than the lane's end.
    blue->currentStep->currentPawn = nullptr;
    blue->PlaceOn(step("lane_blue_2"));
    for (const auto& [roll, fits] : std::vector<std::pair<int, bool>>{{1, true}, {4, true}, {5, false}}) {
        game->currentRoll = roll;
        EXPECT_EQ(blue->CheckColorSteps(ClickJumpPawn::color::BLUE), fits) << roll;
    }
}

TEST_F(DiceRaceTest, ChestsPayTheLocalPlayerAndHoldThePawnTillTheyAreGone) {
    Open();
    Seat({0, 1});
    Step(2);
    game->popupActive = true;  // The test moves the pieces itself.
    const auto step = [&](const std::string& name) { return Scenes::FindByName(name)->Find<ClickJumpStep>(); };
    const auto pawnAt = [&](const std::string& name) {
        for (const Ref<ClickJumpPawn>& pawn : game->Pawns()) {
            if (pawn->currentStep->object->name == name) return pawn;
        }
        return Ref<ClickJumpPawn>();
    };
    // Seat 0 plays blue on this device; red is a computer. Each goes over a gold chest on the next corner and on into
    // its lane, onto the coin of its first step: blue's five and one are the local player's, red's nobody's here.
    for (const auto& [start, to, coins] : std::vector<std::tuple<std::string, std::string, int>>{
             {"start_blue_1", "ring_00", 5 + 1}, {"start_red_1", "ring_01", 0}}) {
        SCOPED_TRACE(start);
        const Ref<ClickJumpPawn> pawn = pawnAt(start);
        pawn->currentStep->currentPawn = nullptr;
        pawn->PlaceOn(step(to));
        const Ref<ClickJumpStep> chestStep = step(to)->NextFor(pawn->Color());  // Passed on the way.
        game->SpawnChestMulti(
            static_cast<int>(std::ranges::find(game->normalSteps, chestStep) - game->normalSteps.begin()), 1);
        const int before = lobby->players[0].coin;
        game->activePlayer = static_cast<ClickJumpGame::player>(pawn->Color());
        game->currentRoll = 2;
        pawn->steps = 2;
        game->gamePhase = Phase::MOVE;
        ASSERT_TRUE(RunUntil([&] { return pawn->currentStep == chestStep; }, 5));
        RunFor(0.3f);
        EXPECT_EQ(pawn->currentStep, chestStep);  // It waits on the chest while the chest opens.
        ASSERT_TRUE(RunUntil([&] { return pawn->steps == 0; }, 5));
        EXPECT_FALSE(chestStep->chest);
        EXPECT_EQ(lobby->players[0].coin - before, coins);
    }

    // A coin chest lets out up to nine coins, each to a free step of its own: here one for each free step.
    const Ref<ClickJumpStep> chestStep = step("ring_02");
    size_t free = 0;
    for (const Ref<ClickJumpStep>& ring : game->normalSteps) free += ring->IsFree();
    chestStep->spawnCoins = true;
    Step(ClickJumpStep::kCoinsPerChest + 1);
    std::vector<Ref<ClickJumpStep>> landings;
    for (const Ref<ClickJumpStep>& ring : game->normalSteps) {
        if (ring->coin) landings.push_back(ring);
    }
    EXPECT_EQ(landings.size(), std::min<size_t>(free, ClickJumpStep::kCoinsPerChest));
    EXPECT_GT(landings.size(), 0u);
    EXPECT_FALSE(chestStep->spawnCoins);
}

TEST_F(DiceRaceTest, TheCoinOfTheWinningMoveIsCountedBeforeTheResults) {
    Open();
    Seat({0, 1});
    Step(2);
    game->popupActive = true;  // The test moves the pieces itself.
    const auto step = [&](const std::string& name) { return Scenes::FindByName(name)->Find<ClickJumpStep>(); };
    std::vector<Ref<ClickJumpPawn>> blue;
    for (const Ref<ClickJumpPawn>& pawn : game->Pawns()) {
        if (pawn->pawnColor == ClickJumpPawn::color::BLUE) blue.push_back(pawn);
    }
    ASSERT_EQ(blue.size(), 4u);
    // Three of the local player's pawns are home; the fourth goes into the lane onto its first step's coin.
    const std::vector<std::string> places = {"lane_blue_2", "lane_blue_3", "lane_blue_4", "ring_00"};
    for (size_t i = 0; i < blue.size(); ++i) {
        blue[i]->currentStep->currentPawn = nullptr;
        blue[i]->PlaceOn(step(places[i]));
    }
    Step();  // The pawns set down on the lane pick up its coins.
    const Ref<ClickJumpStep> last = step("lane_blue_1");
    ASSERT_TRUE(last->coin);
    const int before = lobby->players[0].coin;
    game->activePlayer = ClickJumpGame::player::BLUE;
    game->GetPlayerWithActiveColor();
    game->currentRoll = 2;
    blue[3]->steps = 2;
    game->gamePhase = Phase::MOVE;
    ASSERT_TRUE(RunUntil([&] { return game->gamePhase != Phase::MOVE; }, 5));
    // The next frame ranks the race and opens its results, which count the coins of the local player's row.
    EXPECT_EQ(lobby->players[0].coin - before, 1);
    EXPECT_FALSE(last->coin);
    ASSERT_TRUE(RunUntil([&] { return game->gamePhase == Phase::END; }, 5));
    EXPECT_EQ(lobby->players[0].score, ClickJumpGame::kPawnsHome);
}

TEST_F(DiceRaceTest, AComputerTakesTheLaneWhenItCanAndMovesInsideItWhenNothingElseCan) {
    Open();
    Seat({0, 1});
    Step(2);
    game->popupActive = true;
    const auto step = [&](const std::string& name) { return Scenes::FindByName(name)->Find<ClickJumpStep>(); };
    std::vector<Ref<ClickJumpPawn>> red;
    for (const Ref<ClickJumpPawn>& pawn : game->Pawns()) {
        if (pawn->pawnColor == ClickJumpPawn::color::RED) red.push_back(pawn);
    }
    const auto placeRed = [&](const std::vector<std::string>& places) {
        for (size_t i = 0; i < red.size(); ++i) {
            red[i]->currentStep->currentPawn = nullptr;
            red[i]->PlaceOn(step(i < places.size() ? places[i] : "start_red_" + std::to_string(i + 1)));
        }
    };
    const auto computerMoves = [&](int roll) {
        game->activePlayer = ClickJumpGame::player::RED;
        game->GetPlayerWithActiveColor();
        game->currentRoll = roll;
        game->activePawns.clear();
        game->pawnsChecked = 0;
        game->playerCanMove = false;
        game->gamePhase = Phase::CHECK_STEP;
        game->popupActive = false;
        return RunUntil([&] { return game->gamePhase == Phase::MOVE; }, 5);
    };
    const auto moveEnds = [&] {
        EXPECT_TRUE(RunUntil([&] { return game->gamePhase != Phase::MOVE; }, 5));
        game->popupActive = true;  // Nobody rolls till the next round is laid out.
    };
    // Red's lane turns off at the next corner: with a six, the pawn on red's own corner goes in rather than another
    // coming out.
    for (int round = 0; round < 8; ++round) {
        placeRed({"ring_01"});
        ASSERT_TRUE(computerMoves(6));
        EXPECT_EQ(red[0]->steps, 6);
        EXPECT_EQ(red[1]->steps, 0);
        moveEnds();
        EXPECT_EQ(red[0]->currentStep, step("lane_red_5"));
    }
    // Only a pawn inside the lane can move: it does, and the race goes on.
    placeRed({"lane_red_1"});
    ASSERT_TRUE(computerMoves(1));
    EXPECT_EQ(red[0]->steps, 1);
    moveEnds();
    EXPECT_EQ(red[0]->currentStep, step("lane_red_2"));
}

TEST_F(DiceRaceTest, ALeavingPlayersMovingPawnPassesTheTurn) {
    Open();
    Seat({0, 1, 2});
    ASSERT_TRUE(RunUntil([&] { return game->gamePhase == Phase::MOVE; }, 60));
    const int moving = static_cast<int>(game->activePlayer);
    const int row = game->RowOfColor(moving);
    lobby->players[row].mode = MinigameStartPopup::kLeft;
    game->Disconnect(lobby->players[row].viewID);
    Step(2);
    EXPECT_EQ(PawnsOf(moving), 0);
    EXPECT_NE(static_cast<int>(game->activePlayer), moving);
    EXPECT_TRUE(
        RunUntil([&] { return game->gamePhase == Phase::MOVE && static_cast<int>(game->activePlayer) != moving; }, 60));
}

}  // namespace
}  // namespace roam
