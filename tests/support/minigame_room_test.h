#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/loading_screen.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/rooms/protocol.h"
#include "platform/rooms/rooms.h"
#include "progression/rewards_test.h"
#include "sharedplay/net_system.h"
#include "support/peer_room.h"

namespace roam {

/// A minigame in a room with a peer who may say anything. This side makes the room, and so is its master.
class MinigameRoomTest : public RewardsTest {
protected:
    static constexpr int kPeer = 2;

    MinigameRoomTest() {
        Restart();
        StartGame();
        TakeDailyGift();
        room.ConnectPeer();
    }

    /// Loads the game's scene for a room game, and the peer joins with its player object: both sit in the lobby.
    void MeetThePeer(const std::string& scene, const std::string& playerTemplate) {
        NetSystem::Instance()->InitMinigame(eNetworkMinigameType::Multi, "");
        loadingscreen::Instance()->Load(scene);
        ASSERT_TRUE(room.Await(
            [] { return MinigameStartPopup::Instance() && MinigameStartPopup::Instance()->OwnViewID() != 0; }));
        peer->Join(Rooms::RoomName());
        peer->Send(wire::Instantiate{peerView, playerTemplate, {}, wire::Pack({"Pat"}), {kPeer}});
        peer->Settle();
        ASSERT_TRUE(room.Await([] { return MinigameStartPopup::Instance()->currentPlayerCount == 2; }));
    }

    /// The peer makes a call, and the game runs a few frames after it.
    void PeerCalls(int view, const std::string& name, const std::vector<Json>& arguments) {
        peer->Send(wire::RemoteCall{.view = view, .name = name, .arguments = wire::Pack(arguments)});
        peer->Settle();
        for (int i = 0; i < 10; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Step();
        }
    }

    PeerRoom room{*this};
    std::optional<RoomPeer>& peer = room.peer;
    const int peerView = kPeer * wire::kViewsPerPlayer + 1;
};

}  // namespace roam
