/*
 * Checks who may invite this device into another game. A simulated peer creates a room, this
 * device joins it and loads a scene whose avatar belongs to the peer, and the test then calls the
 * invitation with different senders and scenes.
 */
#include "app/loading_screen.h"
#include "core/game_state.h"
#include "items/room_manager.h"
#include "platform/render/text_renderer.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type_info.h"
#include "platform/text.h"
#include "player/player_controller.h"
#include "support/engine_test.h"
#include "support/peer_room.h"

namespace roam {
namespace {

/// This device has joined a peer's room, so the avatar that stands in the scene is the peer's.
class SharedAvatarTest : public EngineTest {
protected:
    static constexpr int kPeer = 1;

    SharedAvatarTest() {
        AddContent("scenes/snap.yaml", "[{name: table}]");
        AddContent("scenes/lawn.yaml", R"(
- {use: core/catalogue}
- {use: avatar/managers}
- {use: app/loading_cover}
- {name: room, NetworkRoomManager: {bSinglePlayer: false}}
- {use: player/character}
)");
        // Restarts with the added scenes in place. The peer's room must exist and the connection
        // be ready before JoinRoom, hence the wait after each step.
        Restart();
        room.ConnectPeer().Create("ABCDE");
        Rooms::Connect();
        EXPECT_TRUE(room.Await(Rooms::IsReady));
        Rooms::JoinRoom("ABCDE");
        EXPECT_TRUE(room.Await(Rooms::InRoom));
        LoadScene("lawn");
        Step(2);
    }

    PeerRoom room{*this};
};

TEST_F(SharedAvatarTest, OnlyItsOwnerInvitesAndOnlyToTheCardGame) {
    const Ref<PlayerControlMain> avatar = Scenes::Find<PlayerControlMain>();
    EXPECT_EQ(avatar->characterNameObject->text, "");

    // Sender 6 does not own the avatar, and "main" is not the card game even when the owner asks.
    // Either call alone would start loading if its check were missing.
    avatar->PlayGameTogether("snap", {.sender = kPeer + 5});
    avatar->PlayGameTogether("main", {.sender = kPeer});
    EXPECT_FALSE(loadingscreen::IsBusy());

    avatar->PlayGameTogether("snap", {.sender = kPeer});
    EXPECT_EQ(loadingscreen::Instance()->sceneToLoad, "snap");
    EXPECT_TRUE(gin::multiAutoJoin);
}

}  // namespace
}  // namespace roam
