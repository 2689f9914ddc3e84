#include <string>

#include "minigames/arcade/crossroad/crossroad_game.h"
#include "minigames/arcade/crossroad/crossroad_player.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/rooms/rooms.h"
#include "platform/storage/json.h"
#include "support/minigame_room_test.h"

namespace roam {
namespace {

using State = CrossRoadGame::state;

/// The lane race in a room with a peer who may say anything. This side is the master and starts the race.
class CrossRoadRoomTest : public MinigameRoomTest {
protected:
    void StartWithThePeer() {
        MeetThePeer("crossroad", "players/crossroad_player");
        MinigameStartPopup::Instance()->StartButtonMulti();
        game = CrossRoadGame::Instance();
        lobby = MinigameStartPopup::Instance();
        ASSERT_TRUE(room.Await([&] { return game->gameState == State::PLAY; }));
    }

    /// The peer calls with arguments written as a JSON list.
    void PeerSays(int view, const std::string& name, const std::string& arguments) {
        PeerCalls(view, name, Json::Parse(arguments)->Items());
    }

    int RowOf(int viewID) const { return lobby->SeatOf(viewID); }

    Ref<CrossRoadGame> game;
    Ref<MinigameStartPopup> lobby;
};

TEST_F(CrossRoadRoomTest, OnlyTheMastersStartIsTakenAndOnlyOnce) {
    StartWithThePeer();
    EXPECT_FLOAT_EQ(game->finishLineDistance, 36);
    const std::vector<int> track = game->levelGenMulti;
    const std::string another = "[[" + std::to_string(lobby->OwnViewID()) + ", " + std::to_string(peerView) +
                                ", 0, 0], [1, 0, 0, 0], [0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], [], "
                                "[1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]]";
    PeerSays(peerView, "CrossRoadStart", another);
    EXPECT_EQ(game->levelGenMulti, track);
    EXPECT_FLOAT_EQ(game->finishLineDistance, 36);
    // Nor does the master's own start run twice.
    const Ref<CrossRoadPlayer> own = Minigame::OwnPlayer()->Find<CrossRoadPlayer>();
    own->DoStart(game->playerIDs, {1, 0, 0, 0}, std::vector<int>(17, 0), {}, std::vector<float>(17, 1));
    EXPECT_EQ(game->levelGenMulti, track);
}

TEST_F(CrossRoadRoomTest, ARunnerIsOutOnceAndOnlyBySayingSoItself) {
    StartWithThePeer();
    const int own = lobby->OwnViewID();
    // The peer may not knock this side's runner out, nor finish for it.
    PeerSays(peerView, "CrossRoadKill", "[0, " + std::to_string(own) + "]");
    PeerSays(peerView, "CrossRoadFinish", "[" + std::to_string(own) + "]");
    EXPECT_EQ(game->finishedPlayers, 0);
    // Its own knock-out counts once, however often it comes, and a finish after it changes nothing.
    PeerSays(peerView, "CrossRoadKill", "[0, " + std::to_string(peerView) + "]");
    PeerSays(peerView, "CrossRoadKill", "[2, " + std::to_string(peerView) + "]");
    PeerSays(peerView, "CrossRoadFinish", "[" + std::to_string(peerView) + "]");
    EXPECT_EQ(game->finishedPlayers, 1);
    ASSERT_GE(RowOf(peerView), 0);
    EXPECT_EQ(lobby->players[RowOf(peerView)].score, 0);
    // This side crosses the line: the first to finish after one knock-out scores 199, and the results come.
    Minigame::OwnPlayer()->Find<CrossRoadPlayer>()->Finish();
    EXPECT_EQ(game->finishedPlayers, 2);
    EXPECT_EQ(lobby->players[RowOf(own)].score, CrossRoadGame::kFinishScore - 1);
    game->gameState = State::WAIT;
    ASSERT_TRUE(room.Await([&] { return game->gameState == State::RESULTS; }));
}

}  // namespace
}  // namespace roam
