#include <thread>

#include "app/loading_screen.h"
#include "core/game_state.h"
#include "items/room_manager.h"
#include "platform/render/text_renderer.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type_info.h"
#include "platform/text.h"
#include "player/player_controller.h"
#include "server/rooms/room_server.h"
#include "support/engine_test.h"
#include "support/room_peer.h"

namespace roam {
namespace {

/// This device has joined a peer's room, so the avatar that stands in the scene is the peer's.
class SharedAvatarTest : public EngineTest {
protected:
    static constexpr int kPeer = 1;

    SharedAvatarTest() {
        EXPECT_TRUE(service.Start());
        settings.roomsAddress = Concat("127.0.0.1:", service.Port());
        AddContent("scenes/snap.yaml", "[{name: table}]");
        AddContent("scenes/lawn.yaml", R"(
- {use: core/catalogue}
- {use: avatar/managers}
- {use: app/loading_cover}
- {name: room, NetworkRoomManager: {bSinglePlayer: false}}
- {use: player/character}
)");
        Restart();
        peer.emplace(service.Port());
        peer->Create("ABCDE");
        Rooms::Connect();
        Await(Rooms::IsReady);
        Rooms::JoinRoom("ABCDE");
        Await(Rooms::InRoom);
        LoadScene("lawn");
        Step(2);
    }

    void Await(const std::function<bool()>& condition) {
        const double deadline = wire::SteadySeconds() + 8;
        while (!condition() && wire::SteadySeconds() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        ASSERT_TRUE(condition());
    }

    server::RoomServer service{{.port = 0}};
    std::optional<RoomPeer> peer;
};

TEST_F(SharedAvatarTest, OnlyItsOwnerInvitesAndOnlyToTheCardGame) {
    const Ref<PlayerControlMain> avatar = Scenes::Find<PlayerControlMain>();
    EXPECT_EQ(avatar->characterNameObject->text, "");

    avatar->PlayGameTogether("snap", {.sender = kPeer + 5});
    avatar->PlayGameTogether("main", {.sender = kPeer});
    EXPECT_FALSE(loadingscreen::IsBusy());

    avatar->PlayGameTogether("snap", {.sender = kPeer});
    EXPECT_EQ(loadingscreen::Instance()->sceneToLoad, "snap");
    EXPECT_TRUE(gin::multiAutoJoin);
}

}  // namespace
}  // namespace roam
