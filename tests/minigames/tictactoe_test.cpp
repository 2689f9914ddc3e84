/*
 * Checks tic-tac-toe in two layers: the rule functions alone, on grids drawn as text, and the
 * whole game in its scenes. Cells count from 0 at the bottom left to 8 at the top right, holding 0
 * for free, 1 for player one and 2 for player two. The scene tests call Begin first, then either
 * let turns time out or write grid and state to set up a position. Setting isMulti and ownRow
 * makes this device the guest, so QueueMove and QueueTimeOut can be fed as if the master had sent
 * them.
 */
#include <algorithm>
#include <cstdlib>

#include "minigames/board/tictactoe/tictactoe_game.h"
#include "minigames/board/tictactoe/tictactoe_rules.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/animation/animator.h"
#include "platform/math/random.h"
#include "platform/ui/label.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using State = TicTacToeGame::gameState;
using tictactoe::Grid;

/// A grid from a picture of it, top row first as a player sees it: X, O or a dot.
Grid Drawn(const char* rows) {
    Grid grid{};
    for (int index = 0; index < 9; ++index) {
        const char mark = rows[index];
        // The picture's top left, index 0, becomes cell 6, the centre stays 4 and index 8 becomes
        // cell 2. The string must have at least nine characters; the tables below write it as
        // three literals that the language joins into one.
        const int cell = (2 - index / 3) * 3 + index % 3;  // Row 0 is the bottom one.
        grid[cell] = mark == 'X' ? 1 : mark == 'O' ? 2 : 0;
    }
    return grid;
}

struct LineCase {
    const char* what;
    const char* grid;
    int player;
    std::optional<int> first;
    float angle;
};

// A line is told by the cell it starts from and its angle in degrees. The two diagonals differ in
// both: cells 0, 4, 8 start at 0 with 45, and 6, 4, 2 start at 6 with -45.
TEST(TicTacToeRules, FindsEachLineFromItsFirstCellWithItsTurn) {
    const LineCase cases[] = {
        {"the bottom row",
         "..."
         "..."
         "XXX",
         1, 0, 0},
        {"the top row",
         "OOO"
         "..."
         "X.X",
         2, 6, 0},
        {"the left column",
         "X.."
         "X.."
         "X..",
         1, 0, 90},
        {"the right column",
         "..O"
         "..O"
         "..O",
         2, 2, 90},
        {"up to the right",
         "..X"
         ".X."
         "X..",
         1, 0, 45},
        {"down to the right",
         "X.."
         ".X."
         "..X",
         1, 6, -45},
        {"two of three",
         "XX."
         "..."
         "...",
         1, std::nullopt, 0},
        {"the other's line",
         "..."
         "..."
         "OOO",
         1, std::nullopt, 0},
    };
    for (const LineCase& test : cases) {
        const std::optional<tictactoe::Line> line = tictactoe::FindLine(Drawn(test.grid), test.player);
        // Cases without a line leave first empty, so both sides must agree on that before
        // *test.first is read.
        ASSERT_EQ(line.has_value(), test.first.has_value()) << test.what;
        if (!line) continue;
        EXPECT_EQ(line->first, *test.first) << test.what;
        EXPECT_EQ(line->angle, test.angle) << test.what;
    }
    EXPECT_TRUE(
        tictactoe::IsFull(Drawn("XOX"
                                "XOO"
                                "OXX")));
    EXPECT_FALSE(
        tictactoe::IsFull(Drawn("XOX"
                                "XO."
                                "OXX")));
}

struct ComputerCase {
    const char* what;
    const char* grid;
    // The cell that ComputerCell falls back on when neither side can complete a line.
    int otherwise;
    int chosen;
};

// The computer plays O. With OO. on top and XX. at the bottom, cell 8 wins and cell 2 blocks, and
// 8 is taken. Where several cells serve, a late one is expected: X in the four corners makes 1, 3,
// 4, 5 and 7 blocks, and the answer is 7.
TEST(TicTacToeRules, TheComputerWinsBeforeItBlocks) {
    const ComputerCase cases[] = {
        {"nothing to see",
         "..."
         ".X."
         "...",
         0, 0},
        {"a block",
         "..."
         "..."
         "XX.",
         8, 2},
        {"a win over a block",
         "OO."
         "..."
         "XX.",
         4, 8},
        {"the later of two blocks",
         "X.X"
         "..."
         "X.X",
         4, 7},
        {"the later of two wins",
         "O.O"
         "..."
         "O.O",
         4, 7},
    };
    for (const ComputerCase& test : cases) {
        EXPECT_EQ(tictactoe::ComputerCell(Drawn(test.grid), test.otherwise), test.chosen) << test.what;
    }
}

/// Tic-tac-toe alone, begun as the start panel's alone button begins it.
class TicTacToeSolo : public EngineTest {
protected:
    // No frame runs after StartButton, so a test can write its own position before the game has
    // moved on.
    Ref<TicTacToeGame> Begin() {
        LoadScene("main");
        LoadScene("tictactoe");
        lobby = MinigameStartPopup::Instance();
        game = TicTacToeGame::Instance();
        if (!lobby || !game) return nullptr;
        lobby->StartButton();
        return game;
    }

    Ref<MinigameStartPopup> lobby;
    Ref<TicTacToeGame> game;
};

TEST_F(TicTacToeSolo, GamesOfAChildWhoNeverMovesEndOverTwentySeeds) {
    for (int seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        ASSERT_TRUE(Begin()) << seed;
        // Player one never moves: each of her turns times out, her clock plays her mark, and the game goes on.
        ASSERT_TRUE(RunUntil([&] { return game->currentState == State::END; }, 1200))
            << "seed " << seed << " stalled in state " << static_cast<int>(game->currentState);
        EXPECT_EQ(std::max(lobby->players[0].score, lobby->players[1].score), TicTacToeGame::kWinningPoints) << seed;
        // The results screen tells the child how it went and pays nothing.
        EXPECT_EQ(RewardScreen::Instance()->screenType, RewardScreen::type::TWO_PLAYER) << seed;
        EXPECT_EQ(RewardScreen::Instance()->rewardCoin, 0) << seed;
        EXPECT_EQ(RewardScreen::Instance()->rewardXp, 0) << seed;
    }
}

TEST_F(TicTacToeSolo, AChildsTurnThatTimesOutPlaysHerMarkAndSaysSo) {
    Random::Seed(3);
    ASSERT_TRUE(Begin());
    const auto count = [&](int player) { return std::ranges::count(game->grid, player); };
    // The limit is just over one move's time, so the mark has to come from the first time-out.
    ASSERT_TRUE(RunUntil([&] { return count(1) == 1; }, TicTacToeGame::kMoveTime + 1));
    EXPECT_EQ(count(2), 0);
    EXPECT_EQ(game->lastStep, 1);
    EXPECT_EQ(game->currentState, State::PLAYER_TWO);
    EXPECT_EQ(game->centerText->Text(), "Time Out!");
    // Round after round she never moves, and never has fewer marks than a turn behind the computer.
    bool even = true;
    RunUntil(
        [&] {
            // Turns alternate and a new round clears the grid, so a gap of two would mean that a
            // turn was skipped.
            even = even && std::abs(static_cast<int>(count(1) - count(2))) <= 1;
            return game->currentState == State::END;
        },
        600);
    EXPECT_TRUE(even);
}

TEST_F(TicTacToeSolo, TheComputerMovesWhenItsDelayEndsAtExactlyNought) {
    ASSERT_TRUE(Begin());
    game->grid = Drawn(
        "..."
        ".X."
        "...");
    game->currentState = State::PLAYER_TWO;
    // AiStep is called directly, so no frame can push the timer below nought. Eight cells are free
    // beforehand; a check for less than nought would leave all eight, where a move leaves seven.
    game->timer = 0;
    game->AiStep();
    EXPECT_EQ(tictactoe::EmptyCells(game->grid).size(), 7u);
    EXPECT_EQ(game->currentState, State::PLAYER_ONE);
}

TEST_F(TicTacToeSolo, ALineThatFillsTheGridWinsTheRound) {
    ASSERT_TRUE(Begin());
    // Eight cells are taken and cell 2 is the last. X there fills the grid but also completes the
    // bottom row and the right column, so the line has to count before the full grid does.
    game->grid = Drawn(
        "XOX"
        "OOX"
        "XX.");
    game->lastStep = 2;
    game->isMulti = true;  // Without a room, this device takes itself for the guest, player two.
    game->ownRow = 1;
    game->currentState = State::PLAYER_ONE;
    game->QueueMove(0, 2);
    EXPECT_EQ(game->currentState, State::ROUND_END);
    EXPECT_EQ(lobby->players[0].score, 1);
    // Player one made the last move, so player two opens the next round.
    ASSERT_TRUE(RunUntil([&] { return game->currentState != State::ROUND_END; }, 5));
    EXPECT_EQ(game->currentState, State::PLAYER_TWO);
    EXPECT_EQ(tictactoe::EmptyCells(game->grid).size(), 9u);
}

TEST_F(TicTacToeSolo, TheRoundsWinnerIsAnnouncedOnceAsTheBoardClears) {
    ASSERT_TRUE(Begin());
    const Ref<Animator> centre = game->centerText->object->Find<Animator>();
    ASSERT_TRUE(centre);
    game->grid = Drawn(
        "..."
        "..."
        "XX.");
    game->isMulti = true;  // The line comes as the other device's move, as in a room.
    game->ownRow = 1;
    game->currentState = State::PLAYER_ONE;
    game->QueueMove(0, 2);
    ASSERT_EQ(game->currentState, State::ROUND_END);
    int shown = 0;
    bool showing = false;
    std::optional<size_t> freeCellsAtShow;
    for (float time = 0; time < 4; time += kFrame) {
        Step();
        const bool now = centre->StateName() == "go";
        // Counts the moments the animator enters "go", not the frames it stays there. The free
        // cells are taken at that same moment: a board still showing the winning line has 6, a
        // cleared one 9.
        if (now && !showing) {
            ++shown;
            freeCellsAtShow = tictactoe::EmptyCells(game->grid).size();
        }
        showing = now;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(freeCellsAtShow, 9u) << "announced while the line still shows";
    EXPECT_THAT(game->centerText->Text(), testing::EndsWith(" wins the round!"));
}

struct PeerMoveCase {
    const char* what;
    State state;
    int row;
    int cell;
    bool placed;
};

TEST_F(TicTacToeSolo, APeersMoveIsTakenOnlyFromThePlayerOfTheTurnIntoAFreeCell) {
    ASSERT_TRUE(Begin());
    game->isMulti = true;  // The guest: the peer is the master, player one, row 0.
    game->ownRow = 1;
    const PeerMoveCase cases[] = {
        {"in its turn", State::PLAYER_ONE, 0, 4, true},
        {"out of its turn", State::PLAYER_TWO, 0, 4, false},
        {"from this device's own row", State::PLAYER_ONE, 1, 4, false},
        {"from nobody's row", State::PLAYER_ONE, 5, 4, false},
        {"into a filled cell", State::PLAYER_ONE, 0, 0, false},
        {"beyond the grid", State::PLAYER_ONE, 0, 9, false},
        {"before it", State::PLAYER_ONE, 0, -1, false},
        {"after the game", State::END, 0, 4, false},
    };
    for (const PeerMoveCase& test : cases) {
        // Set again for each case, since an accepted move fills cell 4. The O in cell 0 is there
        // for the filled-cell case.
        game->grid = Drawn(
            "..."
            "..."
            "O..");
        game->pendingMove.reset();
        game->currentState = test.state;
        game->QueueMove(test.row, test.cell);
        EXPECT_EQ(game->grid[4] == 1, test.placed) << test.what;
        // A refused move is dropped, unlike the one below that arrives between rounds and is kept.
        EXPECT_FALSE(game->pendingMove) << test.what;
    }
    // A move that comes while this device still closes the round waits for its turn.
    game->grid = Drawn(
        "..."
        "..."
        "...");
    game->currentState = State::ROUND_END;
    // Player two moved last, so player one opens the next round, and the move waiting from row 0
    // is then in its turn.
    game->lastStep = 2;
    game->timer = 1;
    game->QueueMove(0, 4);
    EXPECT_EQ(game->pendingMove, 4);
    ASSERT_TRUE(RunUntil([&] { return game->grid[4] == 1; }, 5));
    EXPECT_EQ(game->currentState, State::PLAYER_TWO);
}

// Row 1 is this device's own and row 0 the master's, so a time-out from row 1 changes nothing.
// Between rounds even the master's is ignored, as there is no turn to pass; in player one's turn
// it hands over to player two.
TEST_F(TicTacToeSolo, OnlyTheMastersTimeOutPassesTheTurn) {
    ASSERT_TRUE(Begin());
    game->isMulti = true;
    game->ownRow = 1;
    game->currentState = State::PLAYER_ONE;
    game->QueueTimeOut(1);
    EXPECT_EQ(game->currentState, State::PLAYER_ONE) << "from this device's own row";
    game->currentState = State::ROUND_END;
    game->QueueTimeOut(0);
    EXPECT_EQ(game->currentState, State::ROUND_END) << "between rounds";
    game->currentState = State::PLAYER_ONE;
    game->QueueTimeOut(0);
    EXPECT_EQ(game->currentState, State::PLAYER_TWO);
}

}  // namespace
}  // namespace roam
