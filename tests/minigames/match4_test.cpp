/*
 * Plays whole games of match four against the computer and feeds the game moves as a remote peer
 * would. The fixture loads the scenes, presses the lobby's start button, and then acts for player
 * one by setting a column on the chip that the game has spawned. From there the tests run frames
 * until the game reaches a wanted state, and compare scores, the board and the pending move.
 * Several tests set game fields directly, so the order of those writes and the frames between them
 * matters.
 */
#include "minigames/board/match4/chip.h"
#include "minigames/board/match4/match4_game.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/math/random.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using State = Match4Game::state;

/// Connect four alone, begun as the lobby's play button begins it.
class Match4Solo : public EngineTest {
protected:
    // The main scene goes in before the match four scene, and both singletons are looked up again
    // on each call, so a test may begin several games in a row. A missing lobby or game gives a
    // null reference, which the callers assert on.
    Ref<Match4Game> Begin() {
        LoadScene("main");
        LoadScene("match4");
        lobby = MinigameStartPopup::Instance();
        game = Match4Game::Instance();
        if (!lobby || !game) return nullptr;
        lobby->StartButton();
        return game;
    }

    /// Drops player one's chip into a column once the scooter has brought it, as a finger would.
    bool DropOne(int column) {
        // The state alone is not enough: the chip must exist and be draggable before a column may
        // be set on it. If that does not happen within the limit, the caller gets false and no
        // chip is touched.
        if (!RunUntil(
                [&] {
                    return game->gameState == State::DROP_PLAYER_ONE && game->spawnedChip && game->spawnedChip->drag;
                },
                30)) {
            return false;
        }
        game->spawnedChip->column = game->columns[column];
        return true;
    }

    Ref<MinigameStartPopup> lobby;
    Ref<Match4Game> game;
};

TEST_F(Match4Solo, ComputerOnlyGamesEndOverTwentySeeds) {
    for (int seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        ASSERT_TRUE(Begin()) << seed;
        int moves = 0;
        const bool ended = RunUntil(
            [&] {
                // Player one plays at random among the columns with room, as fast as the game lets it.
                const Ref<Chip>& chip = game->spawnedChip;
                // Setting a column makes this condition false for the same chip, so a chip that
                // found a free column is counted once however many frames its fall takes.
                if (game->gameState == State::DROP_PLAYER_ONE && chip && chip->drag && !chip->column) {
                    std::vector<int> free;
                    for (int c = 0; c < game->cols; ++c) {
                        if (game->CanTake(c)) free.push_back(c);
                    }
                    // The size is passed as the upper bound, which relies on that bound being
                    // exclusive: with seven free columns the index must run from 0 to 6.
                    if (!free.empty())
                        chip->column = game->columns[free[Random::Int(0, static_cast<int>(free.size()))]];
                    ++moves;
                }
                return game->gameState == State::RESULTS;
            },
            1200);
        ASSERT_TRUE(ended) << "seed " << seed << " stalled in state " << static_cast<int>(game->gameState);
        const int one = lobby->players[0].score;
        const int two = lobby->players[1].score;
        EXPECT_TRUE(one == Match4Game::kWinningRounds || two == Match4Game::kWinningRounds) << seed;
        EXPECT_GT(moves, 3 * 3) << seed;
        EXPECT_TRUE(RewardScreen::Instance()->rewardCoin == 2 || RewardScreen::Instance()->rewardCoin == 5) << seed;
    }
}

TEST_F(Match4Solo, FourInALineWinsTheRoundAndTheLoserStartsTheNext) {
    ASSERT_TRUE(Begin());
    // The computer blocks what it sees; player one's chips go where the board is arranged for them.
    for (int c = 0; c < 3; ++c) {
        ASSERT_TRUE(DropOne(c));
        ASSERT_TRUE(RunUntil([&] { return game->gameState == State::DROP_PLAYER_TWO; }, 10));
        // The computer's chip takes the top row of the last column, out of the way, in place of its own choice.
        ASSERT_TRUE(RunUntil([&] { return game->spawnedChip && game->spawnedChip->drag; }, 10));
        // A value far from zero, so that the zero expected at the end of the test shows the new
        // round reset it.
        game->aiTurn = 99;
        // The computer's three chips pile up in column 6. That is one short of a line, and it
        // leaves the bottom of columns 0 to 3 to player one.
        game->spawnedChip->column = game->columns[6];
        game->popupActive = true;  // Holds the computer's own move, not the chip's flight.
        // Keeps this chip in hand, because spawnedChip may already point to the next one when the
        // wait looks again.
        const Ref<Chip> chip = game->spawnedChip;
        ASSERT_TRUE(RunUntil([&] { return chip->drop; }, 10));
        game->popupActive = false;
    }
    // The fourth chip joins those in columns 0, 1 and 2 of the bottom row and completes the line.
    ASSERT_TRUE(DropOne(3));
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::END_ROUND; }, 10));
    EXPECT_EQ(lobby->players[0].score, 1);
    EXPECT_EQ(lobby->players[1].score, 0);
    EXPECT_EQ(game->winner, Match4Game::roundWinner::PLAYER_ONE);
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::DROP_PLAYER_TWO; }, 10));
    for (int c = 0; c < game->cols; ++c) EXPECT_TRUE(game->CanTake(c)) << c;
    EXPECT_EQ(game->aiTurn, 0);
}

// One move offered by a peer: the state the game is put in, the seat and column of the move, and
// whether it should be left in pendingMove. Seat 0 is player one and seat 1 is player two.
struct MoveCase {
    const char* what;
    State state;
    int seat;
    int column;
    bool queued;
};

TEST_F(Match4Solo, APeersMoveIsTakenOnlyInItsTurnForAColumnWithRoom) {
    ASSERT_TRUE(Begin());
    game->isMulti = true;  // This device is the master, player one.
    const MoveCase cases[] = {
        {"the other's drop", State::DROP_PLAYER_TWO, 1, 3, true},
        {"while this one's chip is checked", State::MATCH_PLAYER_ONE, 1, 0, true},
        {"before its chip comes", State::SPAWN_PLAYER_TWO, 1, 6, true},
        {"out of turn", State::DROP_PLAYER_ONE, 1, 3, false},
        {"in this device's own seat", State::DROP_PLAYER_ONE, 0, 3, false},
        {"no seat", State::DROP_PLAYER_TWO, -1, 3, false},
        {"beyond the board", State::DROP_PLAYER_TWO, 1, 7, false},
        {"before it", State::DROP_PLAYER_TWO, 1, -1, false},
        {"after the game", State::RESULTS, 1, 2, false},
    };
    for (const MoveCase& test : cases) {
        // A move already pending would keep a later one out, so the slot is emptied before each
        // case. No frame runs between setting the state and the check, so the game cannot move on
        // by itself.
        game->pendingMove.reset();
        game->gameState = test.state;
        game->QueueMove(test.seat, test.column);
        EXPECT_EQ(game->pendingMove.has_value(), test.queued) << test.what;
    }
    game->pendingMove.reset();
    game->gameState = State::DROP_PLAYER_TWO;
    game->QueueMove(1, 2);
    // The first move stands: the result is 2, not 5.
    game->QueueMove(1, 5);
    EXPECT_EQ(game->pendingMove, 2) << "a second move in one turn";
}

TEST_F(Match4Solo, AMoveThatCameDuringThePauseWaitsForItsChip) {
    ASSERT_TRUE(Begin());
    game->isMulti = true;
    ASSERT_TRUE(DropOne(2));
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::SPAWN_PLAYER_TWO; }, 10));
    const Ref<Chip> dropped = game->spawnedChip;
    game->SetPaused(true);
    // The peer names the column that player one has just used, so the two chips must end up
    // stacked there.
    game->QueueMove(1, 2);
    RunFor(3);
    EXPECT_EQ(game->gameState, State::SPAWN_PLAYER_TWO) << "no chip comes while paused";
    EXPECT_EQ(dropped->column, game->columns[2]);
    game->SetPaused(false);
    // The comparison with the earlier chip comes first, since that chip has a column of its own
    // and could satisfy the wait in place of the new one.
    ASSERT_TRUE(
        RunUntil([&] { return game->spawnedChip != dropped && game->spawnedChip && game->spawnedChip->drop; }, 10));
    EXPECT_EQ(game->Colours()[2][0], lobby->players[0].character);
    EXPECT_EQ(game->Colours()[2][1], lobby->players[1].character);
}

TEST_F(Match4Solo, APeersMoveIntoAFullColumnIsDroppedAndTheTurnWaits) {
    ASSERT_TRUE(Begin());
    game->isMulti = true;
    ASSERT_TRUE(DropOne(2));
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::SPAWN_PLAYER_TWO; }, 10));
    const Ref<Chip> dropped = game->spawnedChip;
    for (Ref<Chip>& cell : game->chips[0]) cell = dropped;  // The first column stands full.
    EXPECT_FALSE(game->CanTake(0));
    EXPECT_FALSE(game->CanTake(-1));
    EXPECT_FALSE(game->CanTake(game->cols));
    // Sent before the peer's chip has come, for a column without room. The turn must still begin,
    // with no move pending and no column on the chip, so that the next move, into column 5, is
    // accepted.
    game->QueueMove(1, 0);
    ASSERT_TRUE(RunUntil([&] { return game->gameState == State::DROP_PLAYER_TWO; }, 10));
    RunFor(2);
    EXPECT_EQ(game->gameState, State::DROP_PLAYER_TWO);
    EXPECT_FALSE(game->pendingMove);
    EXPECT_FALSE(game->spawnedChip->column);
    game->QueueMove(1, 5);
    ASSERT_TRUE(RunUntil([&] { return game->spawnedChip->drop; }, 10));
    EXPECT_EQ(game->Colours()[5][0], lobby->players[1].character);
    // Takes the extra references to that one chip off the board before the test ends.
    for (Ref<Chip>& cell : game->chips[0]) cell = nullptr;
}

}  // namespace
}  // namespace roam
