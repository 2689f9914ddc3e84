/*
 * Makes rooms and reads back what the room manager did with them: where it put the local player,
 * and whether a network type counts as single play. Both tests go through the static Instance, so
 * the second one destroys each room before it spawns the next.
 */
#include "items/room_manager.h"

#include "core/game_state.h"
#include "platform/scene/scenes.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using RoomManagerTest = EngineTest;

TEST_F(RoomManagerTest, PutsTheFirstCharacterOnTheMarkerThatItFinds) {
    AddContent("templates/kit/walker.yaml", "{name: walker}");
    AddContent("scenes/den.yaml", R"(
- {name: room, NetworkRoomManager: {isDollhouse: true, characterResourceNames: kit/walker}}
- {name: start, tag: characterStart, at: [4, -7], scale: 2}
- {name: second, tag: characterStart}
)");
    // The room lists one character, so index 5 lies past the end, and the walker is expected all
    // the same.
    gin::SetCharacterIndex(5);
    LoadScene("den");
    Step();
    const Ref<Object> player = NetworkRoomManager::Instance()->localPlayer;
    EXPECT_EQ(player->Position(), Vec3(4, -7));
    EXPECT_EQ(player->LocalScale().x, 2);
}

TEST_F(RoomManagerTest, TheNetworkTypeDecidesOnSinglePlay) {
    const struct {
        std::string type;
        bool single, multiplayerGame;
    } cases[] = {{"unknown", true, true}, {"single", true, false}, {"multi", false, true}, {"inviteJoin", false, true}};
    for (const auto& each : cases) {
        const Ref<Object> room = Spawn("{name: room, NetworkRoomManager: {networkType: " + each.type + "}}");
        Step();
        EXPECT_EQ(NetworkRoomManager::IsSinglePlay(), each.single) << each.type;
        EXPECT_EQ(NetworkRoomManager::Instance()->IsMultiplayerGame(), each.multiplayerGame) << each.type;
        // Without this, and the step after it, the next round could still get the old room from
        // Instance.
        room->Destroy();
        Step();
    }
}

}  // namespace
}  // namespace roam
