#include "minigames/board/match4/chip.h"
#include "minigames/board/match4/match4_game.h"
#include "minigames/framework/minigame_start_popup.h"
#include "support/minigame_room_test.h"

namespace roam {
namespace {

using State = Match4Game::state;

/// Connect four in a room with a peer who may say anything. This side is the master, player one.
class Match4RoomTest : public MinigameRoomTest {
protected:
    void StartWithThePeer() {
        MeetThePeer("match4", "match4/player");
        MinigameStartPopup::Instance()->StartButtonMulti();
        game = Match4Game::Instance();
        ASSERT_TRUE(room.Await([&] { return game->isMulti && game->gameState == State::DROP_PLAYER_ONE; }));
        lobby = MinigameStartPopup::Instance();
    }

    Ref<Match4Game> game;
    Ref<MinigameStartPopup> lobby;
};

TEST_F(Match4RoomTest, APeersMoveIsTakenFromItsOwnObjectInItsTurnOnly) {
    StartWithThePeer();
    ASSERT_EQ(game->ownSeat, 0);
    const int own = lobby->OwnViewID();
    // This side's turn: the peer may not move.
    PeerCalls(peerView, "Match4Move", {3});
    EXPECT_FALSE(game->pendingMove);
    // This side drops into the middle; the peer's turn comes.
    game->spawnedChip->column = game->columns[3];
    ASSERT_TRUE(room.Await([&] { return game->gameState == State::SPAWN_PLAYER_TWO; }));
    const std::pair<int, std::vector<Json>> refused[] = {
        {peerView, {99}},   // No such column.
        {peerView, {-1}},   // Nor this.
        {peerView, {7}},    // Beyond the seven.
        {own, {2}},         // Not the peer's own object.
        {peerView, {"2"}},  // Not a number.
    };
    for (const auto& [view, arguments] : refused) {
        PeerCalls(view, "Match4Move", arguments);
        EXPECT_FALSE(game->pendingMove) << view;
    }
    PeerCalls(peerView, "Match4Move", {3});
    ASSERT_TRUE(room.Await(
        [&] { return game->gameState == State::SPAWN_PLAYER_ONE || game->gameState == State::DROP_PLAYER_ONE; }));
    EXPECT_EQ(game->Colours()[3][1], lobby->players[1].character);
    TakeErrors();
}

}  // namespace
}  // namespace roam
