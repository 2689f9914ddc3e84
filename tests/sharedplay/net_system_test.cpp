#include "sharedplay/net_system.h"

#include "platform/rooms/network_view.h"
#include "platform/rooms/rooms.h"
#include "platform/text.h"
#include "progression/rewards_test.h"
#include "sharedplay/room_hub.h"
#include "sharedplay/shared_play_popup.h"
#include "support/peer_room.h"

namespace roam {
namespace {

/// The game, and a room service on which a peer may say anything.
class NetSystemTest : public RewardsTest {
protected:
    NetSystemTest() {
        Restart();
        StartGame();
        TakeDailyGift();
        room.ConnectPeer();
    }

    static NetSystem& Net() { return *NetSystem::Instance(); }

    bool PeerHears(const std::string& text) {
        return room.Await([&] { return Contains(Join(room.peer->Heard(), "\n"), text); });
    }
    void HostThePeer() {
        SharedPlayPopup::Instance()->OnCreate();
        ASSERT_TRUE(room.Await([] { return Net().multiState == NetSystem::MultiStates::DONE; }));
        room.peer->Join(Net().roomName);
        ASSERT_TRUE(PeerHears("SendDollsAppearance"));  // The last of the host's welcome.
    }
    /// Runs frames until it has been dealt with.
    void PeerCalls(const std::string& name, const std::vector<Json>& arguments) {
        ASSERT_TRUE(room.Deliver(wire::RemoteCall{
            .view = Net().netRPCManager->View()->Id(), .name = name, .arguments = wire::Pack(arguments)}));
    }

    PeerRoom room{*this};
};

TEST_F(NetSystemTest, AGuestCannotMoveTheHostOrFeedItNonsense) {
    HostThePeer();
    const Json none = Json::Array(), shortLook = Json::Array({1, 2});
    const std::pair<std::string, std::vector<Json>> calls[] = {
        {"SendActiveScene", {"treehouse"}},
        {"SceneChangeRequestAnswer", {true, "actionIcon", "treehouse", 0}},
        {"SceneChangeRequest", {"test_room_01", "actionIcon", 0}},
        {"SceneChangeRequest", {"treehouse", "actionIcon", 99}},
        {"SceneChangeRequest", {"basketball", "minigame", 0}},
        {"SetDollhouse", {"", "", "", "", true}},
        {"SendDollsAppearance", {Json::Object({{"mom", shortLook}}), none, none, none}},
        {"OnPressActionRPC", {-1, true}},
        {"Chat", {"What is your address?"}}};
    for (const auto& [name, arguments] : calls) {
        SCOPED_TRACE(name);
        PeerCalls(name, arguments);
        EXPECT_FALSE(loadingscreen::IsBusy());
        EXPECT_FALSE(Net().multiStartNight);
        EXPECT_FALSE(Scenes::FindByName("vote_page"));
        EXPECT_FALSE(Scenes::FindByName("other_bubble/phrase"));
    }

    PeerCalls("Chat", {BackendHub::Instance()->cfg.PrefixMessages.at(0)});
    EXPECT_TRUE(Scenes::FindByName("other_bubble/phrase"));
    PeerCalls("SceneChangeRequest", {"treehouse", "actionIcon", 0});
    EXPECT_TRUE(Scenes::FindByName("vote_page"));
}

TEST_F(NetSystemTest, LeavingDoesNotWaitForAPlayerWhoHasGone) {
    HostThePeer();
    Net().LeaveRoom(true, false);
    room.peer->Quit();
    EXPECT_TRUE(room.Await([] { return Net().multiConnection == NetSystem::MultiConnection::DISCONNECTED; }));
}

TEST_F(NetSystemTest, AHostWhoDroppedOutRejoinsTheRoomThatItsGuestKept) {
    HostThePeer();
    const std::string code = Net().roomName;
    Rooms::Disconnect();
    ASSERT_TRUE(room.Await([] { return Net().multiConnection == NetSystem::MultiConnection::DISCONNECTED; }));
    ASSERT_TRUE(PeerHears("player 1 left"));
    room.peer->Send(wire::SetAccess{wire::SetAccess::Flag::Visible, true});  // As a guest does who is left alone.
    room.peer->Settle();
    Net().isMaster = true;  // As one who was alone when the connection went.
    Net().Connect(true);
    EXPECT_TRUE(room.Await([] { return Rooms::InRoom() && Rooms::PlayerCount() == 2; }));
    EXPECT_EQ(Net().roomName, code);
}

TEST_F(NetSystemTest, ARoomCutShortByGoingBackToTheTitleIsGivenUp) {
    const auto onTitle = [] { return Scenes::ActiveName() == "main" && loadingscreen::IsSceneReady(); };
    loadingscreen::Instance()->Load("main");
    ASSERT_TRUE(RunUntil(onTitle));
    RunFor(2);
    SharedPlayPopup::Instance()->OnCreate();  // Hosting, chosen on the title.
    // The player goes back while the service is still making the room.
    ASSERT_TRUE(room.Await([] { return Net().multiState == NetSystem::MultiStates::CREATING; }));
    loadingscreen::Instance()->Load("main");
    ASSERT_TRUE(RunUntil(onTitle));
    RunFor(2);
    EXPECT_EQ(Net().multiState, NetSystem::MultiStates::IDLE);
    EXPECT_EQ(Net().roomName, "");
    EXPECT_FALSE(Rooms::InRoom());
}

}  // namespace
}  // namespace roam
