#include <string>

#include "minigames/arcade/dance/dance_game.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/object.h"
#include "platform/scene/scenes.h"
#include "platform/storage/json.h"
#include "platform/storage/preferences.h"
#include "platform/ui/label.h"
#include "support/minigame_room_test.h"

namespace roam {
namespace {

using State = DanceGame::state;

/// The dance game in a room with a peer who may say anything. This side is the master and sends the track.
class DanceRoomTest : public MinigameRoomTest {
protected:
    void StartWithThePeer() {
        MeetThePeer("dance", "players/dance_player");
        MinigameStartPopup::Instance()->StartButtonMulti();
        game = DanceGame::Instance();
        lobby = MinigameStartPopup::Instance();
        ASSERT_TRUE(room.Await([&] { return game->currentState == State::PLAY; }));
    }

    /// The peer calls with arguments written as a JSON list.
    void PeerSays(int view, const std::string& name, const std::string& arguments) {
        PeerCalls(view, name, Json::Parse(arguments)->Items());
    }

    int ScoreOf(int viewID) const {
        const int row = lobby->SeatOf(viewID);
        return row >= 0 ? lobby->players[row].score : -1;
    }

    Ref<DanceGame> game;
    Ref<MinigameStartPopup> lobby;
};

TEST_F(DanceRoomTest, OnlyTheMastersTrackIsDancedAndOnlyOnce) {
    StartWithThePeer();
    const std::vector<int> track = game->generatedTrack;
    ASSERT_GE(track.size(), 15u);
    PeerSays(peerView, "DanceStart", "[[0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, -1, -1, -1, -1, -1, -1, -1]]");
    EXPECT_EQ(game->generatedTrack, track);
    EXPECT_EQ(game->currentState, State::PLAY);
}

TEST_F(DanceRoomTest, AScoreIsTakenOnlyFromThePlayerItBelongsTo) {
    StartWithThePeer();
    const int own = lobby->OwnViewID();
    ASSERT_GE(lobby->SeatOf(peerView), 0);
    // The peer may not set this side's score, nor send a move or a spot out of range.
    PeerSays(peerView, "DanceMove", "[" + std::to_string(own) + ", 5000, 3]");
    PeerSays(peerView, "DanceMove", "[" + std::to_string(peerView) + ", 5000, 12]");
    PeerSays(peerView, "DanceMove", "[" + std::to_string(peerView) + ", -40, 3]");
    EXPECT_EQ(ScoreOf(own), 0);
    EXPECT_EQ(ScoreOf(peerView), 0);
    // Its own move carries its total, which its board shows as it stands.
    PeerSays(peerView, "DanceMove", "[" + std::to_string(peerView) + ", 340, 3]");
    EXPECT_EQ(ScoreOf(peerView), 340);
    const int seat = lobby->SeatOf(peerView);
    EXPECT_EQ(game->playerScores[seat]->Text(), "340");
    EXPECT_EQ(ScoreOf(own), 0);
}

TEST_F(DanceRoomTest, ARoomRoundKeepsNoRecordAndLeavesThePauseButtonToLeaveBy) {
    StartWithThePeer();
    ASSERT_FALSE(Preferences::Has("dance_highscore"));
    PeerSays(peerView, "DanceMove", "[" + std::to_string(peerView) + ", 900, 2]");
    game->life = 0;
    ASSERT_TRUE(room.Await([&] { return game->currentState == State::RESULTS; }));
    // The best score kept on this device is a solo one: neither the peer's score nor this round's is stored.
    EXPECT_FALSE(Preferences::Has("dance_highscore"));
    const Ref<Object> pause = Scenes::FindByName("pause_button", Inactive::Include);
    ASSERT_TRUE(pause);
    EXPECT_TRUE(pause->IsActiveInHierarchy());
}

}  // namespace
}  // namespace roam
