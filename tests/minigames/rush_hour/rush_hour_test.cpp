/*
 * Plays the boat puzzle in its scene, by finger on a small known board and by calling the win
 * directly on the built levels. The fixture writes saved progress before the scene loads, or swaps
 * its own line in for the first level once play has begun. Drags go through the input feed frame
 * by frame, and afterwards the pieces, the grid and the undo list must agree. The later tests
 * follow a win through the states of the game and check what is saved, what is paid and which
 * level comes next.
 */
#include "minigames/arcade/rush_hour/rush_hour_game.h"

#include <algorithm>
#include <set>

#include "core/game_data_store.h"
#include "minigames/arcade/rush_hour/rush_hour_car.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/label.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using State = RushHourGame::state;

/// A board of our own: the goal boat at (1, 3) with a two-cell piece upright at (4, 2) before the exit, a three-cell
/// piece lying at (2, 2) and one upright at (5, 4).
constexpr char kLine[] = "0-0-3abcde:13-0-2,16-1-2,19-0-3,5-1-3";

class RushHour : public EngineTest {
protected:
    /// The scene with its saved progress, the level select open.
    Ref<RushHourGame> Enter(const std::string& progress = "", const std::string& stars = "") {
        // The main scene comes first because the data store is needed before the puzzle scene
        // loads; the saved values must be in place by the time the game reads them. An argument
        // left out writes nothing, which is how a first visit is tested.
        LoadScene("main");
        if (!progress.empty()) GameDataStore::Instance()->SetGameData("rush_progress", progress);
        if (!stars.empty()) GameDataStore::Instance()->SetGameData("rush_stars", stars);
        LoadScene("rush_hour");
        game = RushHourGame::Instance();
        return game;
    }

    /// Our board on the screen, ready for the finger.
    void OwnBoard() {
        // An assertion that fails in here ends this helper but not the test that called it.
        ASSERT_TRUE(Enter());
        game->StartGame();
        ASSERT_TRUE(RunUntil([&] { return game->gameState == State::PLAY; }));
        // The game starts in the usual way on a built level, and its text is replaced once play
        // has begun. The old pieces are cleared before the new line is loaded, and the pieces are
        // spawned from it last.
        game->levelsStrings[0] = kLine;
        game->ClearBoard();
        ASSERT_TRUE(game->LoadLevel(0));
        game->stepsMax = 12;
        // The board has been replaced by hand, so the count is set to zero here for the tests that
        // check it.
        game->currentSteps = 0;
        game->SpawnCars();
        ASSERT_EQ(game->spawnedCars.size(), 4u);
    }

    // Finds a piece by its anchor, not by any cell it covers: the piece lying on x 1 to 3 in row 2
    // answers to (2, 2) alone. Empty entries in the list are skipped, and null is returned when no
    // anchor matches.
    Ref<RushHourCar> At(int x, int y) {
        for (const Ref<RushHourCar>& car : game->spawnedCars) {
            if (car && car->gridPosX == x && car->gridPosY == y) return car;
        }
        return nullptr;
    }

    Vec2 Screen(Vec3 world) { return Camera::Main()->WorldToScreen(world.XY()); }

    /// A finger takes the piece and slides it so many cells along its axis; with `longFrame`, all of it in one frame
    /// of a quarter of a second.
    void Drag(const Ref<RushHourCar>& car, float cells, bool longFrame = false) {
        // The target is worked out once from where the piece stood, so the finger's path does not
        // depend on how far the piece has followed.
        const Vec3 from = car->object->Position();
        const Vec3 travel = car->vertical ? Vec3{0, cells * game->gridSize, 0} : Vec3{cells * game->gridSize, 0, 0};
        InputFeed::FingerDown(0, Screen(from));
        // Gives the game frames to notice the touch and take hold of the piece before the finger
        // moves.
        Step(2);
        if (longFrame) {
            InputFeed::FingerMove(0, Screen(from + travel));
            // The whole distance falls into a single step, so a piece that was checked just at its
            // end point could jump over another.
            engine->Step(0.25f);
        } else {
            constexpr int kFrames = 20;
            for (int i = 1; i <= kFrames; ++i) {
                InputFeed::FingerMove(0, Screen(from + travel * (static_cast<float>(i) / kFrames)));
                Step();
            }
            Step(30);  // It catches up with the finger.
        }
        InputFeed::FingerUp(0, Screen(from + travel));
        Step(2);
    }

    /// No piece lies off the board or on another, and the grid knows just their cells.
    void ExpectSoundBoard() {
        // Checked both ways: the pieces must not share a cell, and the grid must be set on their
        // cells and clear on the others. The drawn position must match the anchor as well, so a
        // piece left between two cells fails.
        std::set<std::pair<int, int>> covered;
        for (const Ref<RushHourCar>& car : game->spawnedCars) {
            for (const auto& [x, y] : car->Piece().Cells()) {
                EXPECT_TRUE(x >= 0 && x <= game->boardSize && y >= 0 && y <= game->boardSize) << x << "," << y;
                EXPECT_TRUE(covered.insert({x, y}).second) << "two pieces on " << x << "," << y;
                EXPECT_EQ(car->object->LocalPosition(), car->AnchorPosition(car->gridPosX, car->gridPosY));
            }
        }
        for (int x = 0; x <= game->boardSize; ++x) {
            for (int y = 0; y <= game->boardSize; ++y) EXPECT_EQ(game->grid[x][y], covered.contains({x, y}));
        }
    }

    Ref<RushHourGame> game;
};

// One row of the table below. A drag that ends on another cell is one move however far it went,
// and a piece that comes back to its cell counts none.
struct Slide {
    int x, y;     ///< The piece, by its anchor.
    float cells;  ///< How far the finger goes, right or up when positive.
    bool longFrame;
    int toX, toY;  ///< Where it comes to rest.
    int moves;
};

// Joins the board helpers to gtest's parameters, so each row of the table runs as a test of its
// own on a new board.
class RushHourDrag : public RushHour, public testing::WithParamInterface<Slide> {};

TEST_P(RushHourDrag, APieceStopsAtOthersAndAMoveIsWhatUndoTakesBack) {
    const Slide slide = GetParam();
    OwnBoard();
    const Ref<RushHourCar> car = At(slide.x, slide.y);
    ASSERT_TRUE(car);
    // With this speed the piece could cross the board in one long frame, so what stops it must be
    // the other pieces and the edges.
    if (slide.longFrame) car->moveSpeed = 1000;  // As far as a whole frame's time would carry it.
    Drag(car, slide.cells, slide.longFrame);
    EXPECT_EQ(car->gridPosX, slide.toX);
    EXPECT_EQ(car->gridPosY, slide.toY);
    EXPECT_EQ(game->currentSteps, slide.moves);
    EXPECT_EQ(static_cast<int>(game->undoSteps.size()), slide.moves);
    ExpectSoundBoard();
    // When the drag counted no move the undo list is empty, and the button must then leave both
    // the piece and the count as they are.
    game->UndoButton();
    EXPECT_EQ(car->gridPosX, slide.x);
    EXPECT_EQ(car->gridPosY, slide.y);
    EXPECT_EQ(game->currentSteps, 0);
    ExpectSoundBoard();
}

// The expected cells follow from the board. The goal boat covers x 1 and 2 in row 3 and the
// upright piece stands at x 4, so a drag of 4 cells ends at x 2 with the boat on 2 and 3. The
// lying piece covers x 1 to 3 in row 2 and meets the same upright piece at once, so it cannot go
// right at all.
INSTANTIATE_TEST_SUITE_P(Table, RushHourDrag,
                         testing::Values(Slide{1, 3, 0.5f, false, 2, 3, 1},   // Half a cell or more: one move.
                                         Slide{1, 3, 0.52f, false, 2, 3, 1},  //
                                         Slide{1, 3, 0.99f, false, 2, 3, 1},  //
                                         Slide{1, 3, 0.3f, false, 1, 3, 0},   // A nudge snaps back.
                                         Slide{1, 3, -0.3f, false, 1, 3, 0},  //
                                         Slide{1, 3, -0.5f, false, 0, 3, 1},  //
                                         Slide{1, 3, -0.6f, false, 0, 3, 1},  //
                                         Slide{4, 2, 0.5f, false, 4, 3, 1},   // Upright, up and down alike.
                                         Slide{4, 2, 0.75f, false, 4, 3, 1},  //
                                         Slide{4, 2, 0.99f, false, 4, 3, 1},  //
                                         Slide{4, 2, 0.3f, false, 4, 2, 0},   //
                                         Slide{4, 2, -0.3f, false, 4, 2, 0},  //
                                         Slide{4, 2, -0.5f, false, 4, 1, 1},  //
                                         Slide{4, 2, -0.8f, false, 4, 1, 1},  //
                                         Slide{2, 2, -0.5f, false, 1, 2, 1},  // Three cells long.
                                         Slide{5, 4, -0.6f, false, 5, 3, 1},  //
                                         Slide{5, 4, 0.4f, false, 5, 4, 0},   // Against the top edge.
                                         Slide{5, 4, -0.3f, false, 5, 4, 0},  //
                                         Slide{1, 3, 4, false, 2, 3, 1},      // Up against the upright piece.
                                         Slide{1, 3, 4, true, 2, 3, 1},       // Also in one long frame.
                                         Slide{1, 3, -3, true, 0, 3, 1},      // And not through the edge.
                                         Slide{4, 2, -3, false, 4, 0, 1},     // Down to the bottom.
                                         Slide{4, 2, 5, true, 4, 4, 1},       // Up to the top.
                                         Slide{2, 2, 3, true, 2, 2, 0},       // Held at once by the upright piece.
                                         Slide{2, 2, -0.7f, false, 1, 2, 1},  // Three cells long, to the edge.
                                         Slide{5, 4, -2, false, 5, 2, 1},     // Upright and three long.
                                         Slide{5, 4, -5, true, 5, 1, 1}));    //

TEST_F(RushHour, UndoTakesMovesBackInTurnAndNothingWhenThereIsNone) {
    OwnBoard();
    // There is nothing to take back yet, and the count must stay at 0 and not fall below it.
    game->UndoButton();
    EXPECT_EQ(game->currentSteps, 0);
    const Ref<RushHourCar> upright = At(4, 2);
    // Takes the upright piece from y 2 and 3 down to y 0 and 1, which opens row 3 at x 4.
    Drag(upright, -2);
    const Ref<RushHourCar> goal = At(1, 3);
    // From 1 the boat is drawn to 2.6, which snaps to 3, so it then covers x 3 and 4. This makes
    // the order of undoing matter: the boat must leave x 4 before the upright piece can return
    // there.
    Drag(goal, 1.6f);  // Where the upright piece stood.
    EXPECT_EQ(goal->gridPosX, 3);
    EXPECT_EQ(game->currentSteps, 2);
    game->UndoButton();
    game->UndoButton();
    EXPECT_EQ(goal->gridPosX, 1);
    EXPECT_EQ(upright->gridPosY, 2);
    ExpectSoundBoard();
}

TEST_F(RushHour, TheGoalBoatWinsAtTheExitBeforeItIsLetGo) {
    OwnBoard();
    Drag(At(4, 2), -2);
    // The right-hand piece goes from y 3 to 5 down to y 0 to 2. With both uprights out of row 3
    // the way to the exit is free.
    Drag(At(5, 4), -3);
    const Ref<RushHourCar> goal = At(1, 3);
    const Vec3 from = goal->object->Position();
    InputFeed::FingerDown(0, Screen(from));
    Step(2);
    // The finger aims a little past the last cell, and it stays down while the win is awaited.
    InputFeed::FingerMove(0, Screen(from + Vec3{3.2f * game->gridSize, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::WIN; }, 2));
    EXPECT_EQ(goal->gridPosX, 4);
    // Two moves cleared the way and the winning slide is the third, counted although the finger
    // was not lifted.
    EXPECT_EQ(game->currentSteps, 3);
    EXPECT_TRUE(game->selectedCar == nullptr);
    // Lifts the finger after the checks, so that the touch does not stay down in the input when
    // the test ends.
    InputFeed::FingerUp(0, Screen(from));
    Step();
}

TEST_F(RushHour, AFirstVisitOpensTheFirstLevelAndWritesTheDefaults) {
    ASSERT_TRUE(Enter());
    const Ref<GameDataStore> store = GameDataStore::Instance();
    EXPECT_EQ(store->GetGameDataString("rush_progress"), "0,0,0,0");
    // One star digit for each level: three difficulties of 200 levels.
    EXPECT_EQ(store->GetGameDataString("rush_stars"), std::string(600, '0'));
    EXPECT_EQ(game->currentLevel, 0);
    EXPECT_EQ(game->page, 0);
    EXPECT_EQ(game->gameState, State::POPUP);
}

TEST_F(RushHour, SavedProgressThatIsOutOfRangeStaysOnTheBoard) {
    ASSERT_TRUE(Enter("7,900,-3,12", "3x9"));
    EXPECT_EQ(game->currentDifficulty, 2);
    // The counts are held to 0 to 200 and the difficulty to its last value, 2. That difficulty has
    // 12 levels solved, and as levels count from 0, the next one to play is level 12.
    EXPECT_EQ(game->progressInDifficulty, (std::array<int, 3>{200, 0, 12}));
    EXPECT_EQ(game->currentLevel, 12);
    EXPECT_EQ(game->starsData.size(), 600u);
    // In "3x9" the x becomes 0 and the 9 is cut to 3; the fourth digit is the padding.
    EXPECT_EQ(game->starsData.substr(0, 4), "3030");
    // A finished difficulty opens on its last level, on its last page.
    game->SetDifficulty(0);
    // With 200 solved there is no level 200 to open, so the last one, 199, is taken. At ten pages
    // of 20 levels, 199 lies on page 9, counted from 0.
    EXPECT_EQ(game->currentLevel, 199);
    game->JumpToCurrentLevel();
    EXPECT_EQ(game->page, 9);
    game->StartGame();
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::PLAY; }));
    EXPECT_EQ(game->currentLevel, 199);
    EXPECT_FALSE(game->spawnedCars.empty());
}

TEST_F(RushHour, WinningTheFrontierSavesProgressStarsAndPays) {
    ASSERT_TRUE(Enter("0,7,0,0"));
    game->StartGame();
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::PLAY; }));
    ASSERT_EQ(game->currentLevel, 7);
    // Calls the win directly instead of solving the built level. No move has been made, so the
    // result is three stars.
    game->Won(*game->spawnedCars.front());
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::REWARD_WAIT; }, 10));
    const Ref<GameDataStore> store = GameDataStore::Instance();
    // Level 7 was the first unsolved one, so its win raises the count from 7 to 8 and opens level
    // 8.
    EXPECT_EQ(store->GetGameDataString("rush_progress"), "0,8,0,0");
    EXPECT_EQ(store->GetGameDataString("rush_stars")[7], '3');
    EXPECT_EQ(RewardScreen::Instance()->rewardCoin, 3);
    EXPECT_EQ(game->currentLevel, 8);
}

TEST_F(RushHour, TheSameStarsAgainGoOnWithoutTheResults) {
    // The third digit gives level 2 its three stars beforehand, and a win without moves earns the
    // same three again.
    ASSERT_TRUE(Enter("0,8,0,0", "003"));
    game->SelectLevel(2);
    game->StartGame();
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::PLAY; }));
    ASSERT_EQ(game->currentLevel, 2);
    game->Won(*game->spawnedCars.front());
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::START; }, 10));
    EXPECT_FALSE(game->bReward);
    // Level 2 lies below the 8 already solved, so the count must not rise, though play still goes
    // on to level 3.
    EXPECT_EQ(GameDataStore::Instance()->GetGameDataString("rush_progress"), "0,8,0,0");
    EXPECT_EQ(game->currentLevel, 3);
}

TEST_F(RushHour, AFinishedDifficultyOpensOnItsLastLevelAndItsWinGoesOnToTheNext) {
    ASSERT_TRUE(Enter("0,200,5,0"));
    EXPECT_EQ(game->currentLevel, 199);
    EXPECT_EQ(game->page, 9);
    EXPECT_EQ(game->pageText->Text(), "10/10");
    game->StartGame();
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::PLAY; }));
    ASSERT_EQ(game->currentLevel, 199);
    EXPECT_EQ(game->levelNumber->Text(), "200/200");
    game->Won(*game->spawnedCars.front());
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::REWARD_WAIT; }, 10));
    // The count of the finished difficulty stays at 200 and does not reach 201. What changes is
    // the difficulty, now 1, which opens at its own first unsolved level, 5.
    EXPECT_EQ(GameDataStore::Instance()->GetGameDataString("rush_progress"), "1,200,5,0");
    EXPECT_EQ(game->currentDifficulty, 1);
    EXPECT_EQ(game->currentLevel, 5);
}

TEST_F(RushHour, TheLastLevelOfTheLastDifficultyShowsTheEndPopup) {
    ASSERT_TRUE(Enter("2,200,200,199"));
    game->StartGame();
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::PLAY; }));
    ASSERT_EQ(game->currentLevel, 199);
    game->Won(*game->spawnedCars.front());
    // No further difficulty follows, so the game leaves for its end popup in place of another
    // level, and the current level stays at 199, within range.
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::EXIT; }, 10));
    EXPECT_EQ(GameDataStore::Instance()->GetGameDataString("rush_progress"), "2,200,200,200");
    EXPECT_TRUE(game->endPopup->IsActive());
    EXPECT_EQ(game->currentLevel, 199);
}

TEST_F(RushHour, ALookIntoTheLevelSelectLeavesTheWinWithTheLevelInPlay) {
    ASSERT_TRUE(Enter("1,30,6,0"));
    game->StartGame();
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::PLAY; }));
    ASSERT_EQ(game->currentDifficulty, 1);
    ASSERT_EQ(game->currentLevel, 6);
    game->OpenLevelSelect();
    // Browsing changes the same difficulty and level fields that the win is recorded by. Closing
    // the level select has to put back 1 and 6, or the win would count for level 3 of the first
    // difficulty.
    game->SetDifficulty(0);
    game->SelectLevel(3);
    game->CloseLevelSelect();
    EXPECT_EQ(game->currentDifficulty, 1);
    EXPECT_EQ(game->currentLevel, 6);
    game->Won(*game->spawnedCars.front());
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::REWARD_WAIT; }, 10));
    EXPECT_EQ(GameDataStore::Instance()->GetGameDataString("rush_progress"), "1,30,7,0");
    // Stars of all difficulties share one string, 200 to each, so level 6 of difficulty 1 is at
    // 200 + 6 = 206.
    EXPECT_EQ(GameDataStore::Instance()->GetGameDataString("rush_stars")[206], '3');
    EXPECT_EQ(RewardScreen::Instance()->rewardCoin, 6);
}

}  // namespace
}  // namespace roam
