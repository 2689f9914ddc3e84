/*
 * Tests how two board games treat messages from the other player in a shared room. Each test meets
 * the peer, starts the game and waits for its first phase, then sends calls in the peer's name and
 * reads the game's state to see whether they were taken. Refused calls come first and must leave
 * the state as it was; a valid one follows, to show that the peer can still play. The turn is
 * sometimes set by hand, so that a refusal can have only the cause under test.
 */
#include "minigames/board/snap/card.h"
#include "minigames/board/snap/snap_game.h"
#include "minigames/board/tictactoe/tictactoe_game.h"
#include "minigames/framework/minigame_start_popup.h"
#include "support/minigame_room_test.h"

namespace roam {
namespace {

/// The board games in a room with a peer who may say anything. This side is the master, player one.
class BoardRoomTest : public MinigameRoomTest {
protected:
    // The scene's name is also the folder of its player template, so "snap" uses "snap/player".
    void StartWithThePeer(const std::string& scene) {
        MeetThePeer(scene, scene + "/player");
        MinigameStartPopup::Instance()->StartButtonMulti();
        lobby = MinigameStartPopup::Instance();
    }

    Ref<MinigameStartPopup> lobby;
};

TEST_F(BoardRoomTest, ATicTacToeMoveCountsFromThePeersObjectInItsTurnOnly) {
    StartWithThePeer("tictactoe");
    const Ref<TicTacToeGame> game = TicTacToeGame::Instance();
    ASSERT_TRUE(
        room.Await([&] { return game->isMulti && game->currentState == TicTacToeGame::gameState::PLAYER_ONE; }));
    // This side holds row 0 and so makes the first move, which is why the peer's first call comes
    // out of turn.
    ASSERT_EQ(game->ownRow, 0);
    PeerCalls(peerView, "TicTacToeMove", {4});
    EXPECT_EQ(game->grid[4], 0) << "this side's turn";
    // Set directly and not by a move, so the grid is still empty and all nine cells can be counted
    // below.
    game->currentState = TicTacToeGame::gameState::PLAYER_TWO;
    const std::pair<int, std::vector<Json>> refused[] = {
        {peerView, {9}},            // No such cell.
        {peerView, {-1}},           // Nor this.
        {lobby->OwnViewID(), {4}},  // Not the peer's own object.
        {peerView, {"4"}},          // Not a number.
    };
    for (const auto& [view, arguments] : refused) {
        PeerCalls(view, "TicTacToeMove", arguments);
        // Cell 4 is free and it is the peer's turn, so the last two calls can only fail for their
        // view or their argument type.
        EXPECT_EQ(tictactoe::EmptyCells(game->grid).size(), 9u) << view;
    }
    PeerCalls(peerView, "TicTacToeTimeOut", {});
    EXPECT_EQ(game->currentState, TicTacToeGame::gameState::PLAYER_TWO) << "only the master times a turn out";
    PeerCalls(peerView, "TicTacToeMove", {4});
    // The peer plays as player two, so its mark is 2, and the same cell refused before is now
    // taken.
    EXPECT_EQ(game->grid[4], 2);
    EXPECT_EQ(game->currentState, TicTacToeGame::gameState::PLAYER_ONE);
    TakeErrors();
}

TEST_F(BoardRoomTest, ACardGamePeerNeitherChoosesTheDeckNorFlipsOutOfTurn) {
    StartWithThePeer("snap");
    const Ref<SnapGame> game = SnapGame::Instance();
    ASSERT_TRUE(room.Await([&] { return game->isMulti && game->phase == SnapGame::gamePhase::DECK_SELECTION; }));
    PeerCalls(peerView, "SnapDeckSelect", {1});
    EXPECT_EQ(game->phase, SnapGame::gamePhase::DECK_SELECTION) << "the guest chooses no deck";
    game->SelectDeck(0);
    // The deck is dealt over some frames. Moves are sent only once the stack exists and the peer's
    // first slot holds a card.
    ASSERT_TRUE(room.Await([&] { return game->stackOne && game->slotsPlayerTwo[0]->ChildCount() > 0; }));
    PeerCalls(peerView, "SnapMove", {0, 1, 0});
    EXPECT_TRUE(game->stackCards.empty());
    EXPECT_EQ(game->phase, SnapGame::gamePhase::PLAYERONE) << "this side's turn";
    // Gives the turn to the peer without a flip, so the cases below are not refused for being out
    // of turn.
    game->phase = SnapGame::gamePhase::PLAYERTWO;
    const std::pair<int, std::vector<Json>> refused[] = {
        {peerView, {4, 1, 0}},            // No such move.
        {peerView, {0, 300, 0}},          // No such card.
        {peerView, {0, 5, 0}},            // Not of this deck.
        {lobby->OwnViewID(), {0, 1, 0}},  // Not the peer's own object.
    };
    for (const auto& [view, arguments] : refused) {
        PeerCalls(view, "SnapMove", arguments);
        // A flip that is taken passes the turn, so a phase that stays the same shows the call was
        // dropped.
        EXPECT_EQ(game->phase, SnapGame::gamePhase::PLAYERTWO) << view;
    }
    PeerCalls(peerView, "SnapMove", {0, 1, 2});
    EXPECT_EQ(game->phase, SnapGame::gamePhase::PLAYERONE) << "the peer's flip passes the turn";
    TakeErrors();
}

}  // namespace
}  // namespace roam
