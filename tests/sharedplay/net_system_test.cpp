/*
 * Plays the game against a local room service, with a scripted peer that can host, join, quit or
 * send any remote call. SharedPlayPopup starts the hosting or joining, NetSystem carries it
 * through its states, and the tests read the outcome from NetSystem, from Rooms and from what the
 * peer heard. Answers from the service arrive at no fixed frame, so the tests mostly await a
 * condition before they go on. A second fixture points the game at a port where nothing listens.
 */
#include "sharedplay/net_system.h"

#include <chrono>
#include <thread>

#include "app/hud.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/rooms/endpoint.h"
#include "platform/rooms/network_view.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/time.h"
#include "platform/text.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "progression/rewards_test.h"
#include "sharedplay/room_hub.h"
#include "sharedplay/shared_play_popup.h"
#include "support/peer_room.h"

namespace roam {
namespace {

/// The game, and a room service on which a peer may say anything.
class NetSystemTest : public RewardsTest {
protected:
    // Members are initialised before this body runs, so `room` already exists when Restart builds
    // a new engine from `settings`.
    NetSystemTest() {
        Restart();
        StartGame();
        TakeDailyGift();
        room.ConnectPeer();
    }

    static NetSystem& Net() { return *NetSystem::Instance(); }

    // The text may be any part of what was heard, so the name of a call is enough.
    bool PeerHears(const std::string& text) {
        return room.Await([&] { return Contains(Join(room.peer->Heard(), "\n"), text); });
    }
    void HostThePeer() {
        SharedPlayPopup::Instance()->OnCreate();
        // The peer joins by the room's name, so hosting has to be done before that name is read.
        ASSERT_TRUE(room.Await([] { return Net().multiState == NetSystem::MultiStates::DONE; }));
        room.peer->Join(Net().roomName);
        ASSERT_TRUE(PeerHears("SendDollsAppearance"));  // The last of the host's welcome.
    }
    /// Runs frames until it has been dealt with.
    void PeerCalls(const std::string& name, const std::vector<Json>& arguments) {
        // The call goes to the view of the game's own netRPCManager. Checks that nothing happened
        // mean something only after the call has been handled; without the wait they would pass
        // before it arrived.
        ASSERT_TRUE(room.Deliver(wire::RemoteCall{
            .view = Net().netRPCManager->View()->Id(), .name = name, .arguments = wire::Pack(arguments)}));
    }

    PeerRoom room{*this};
};

TEST_F(NetSystemTest, AGuestCannotMoveTheHostOrFeedItNonsense) {
    HostThePeer();
    const Json none = Json::Array(), shortLook = Json::Array({1, 2});
    // Two of these requests differ from the one accepted at the end, {"treehouse", "actionIcon",
    // 0}, in a single argument: "test_room_01" in the scene and 99 in the last number. That ties
    // each refusal to that argument.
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
        // These are the visible effects that the calls could have: a scene loading, a night
        // started, a vote opened or a chat bubble shown. They are checked after each call, so the
        // trace names the one that got through.
        EXPECT_FALSE(loadingscreen::IsBusy());
        EXPECT_FALSE(Net().multiStartNight);
        EXPECT_FALSE(Scenes::FindByName("vote_page"));
        EXPECT_FALSE(Scenes::FindByName("other_bubble/phrase"));
    }

    // A configured phrase and a valid request do get through, which shows that the refusals above
    // were not due to a peer that nobody hears.
    PeerCalls("Chat", {BackendHub::Instance()->cfg.PrefixMessages.at(0)});
    EXPECT_TRUE(Scenes::FindByName("other_bubble/phrase"));
    PeerCalls("SceneChangeRequest", {"treehouse", "actionIcon", 0});
    EXPECT_TRUE(Scenes::FindByName("vote_page"));
}

TEST_F(NetSystemTest, TheOtherPlayerSeesWhereTheFingersAreUntilTheyLift) {
    HostThePeer();
    main_ui::Instance()->OnSharedPlayClose();  // The child plays on.
    const NetRPCManager& hub = *Net().netRPCManager;
    const Vec2 place{400, 300};
    InputFeed::FingerDown(1, place);
    // 0.2 seconds are 12 frames, time for the indicator to appear or to follow.
    RunFor(0.2f);
    ASSERT_TRUE(hub.bActiveIndicators[1]);
    EXPECT_FALSE(hub.bActiveIndicators[0]);
    const Vec3 pressed = hub.tapIndicators[1]->Position();
    InputFeed::FingerMove(1, place + Vec2{200, 0});
    RunFor(0.2f);
    const Vec3 moved = hub.tapIndicators[1]->Position();
    // The finger is placed on the screen and the indicator in the scene, so only the direction is
    // compared: 200 further right must give a larger x.
    EXPECT_GT(moved.x, pressed.x);
    InputFeed::FingerUp(1, place + Vec2{200, 0});
    RunFor(0.2f);
    EXPECT_FALSE(hub.bActiveIndicators[1]);
    // Lifting turns the indicator off without resetting its place. The comparison is exact, so the
    // indicator must already have come to rest when `moved` was read.
    EXPECT_EQ(hub.tapIndicators[1]->Position(), moved);  // Where it was lifted.
}

TEST_F(NetSystemTest, LeavingDoesNotWaitForAPlayerWhoHasGone) {
    HostThePeer();
    // Leaving begins while the peer is still in the room, and the peer then quits without a word,
    // so the leave has to finish without its help.
    Net().LeaveRoom(true, false);
    room.peer->Quit();
    EXPECT_TRUE(room.Await([] { return Net().multiConnection == NetSystem::MultiConnection::DISCONNECTED; }));
}

TEST_F(NetSystemTest, AGameByInvitationFromASharedRoomIsLeftForWithoutAnError) {
    AddContent("scenes/board.yaml", "- {name: camera, at: [0, 0, -20], Camera: {}}");  // Without shared play.
    HostThePeer();
    Net().PlayInvitedMinigame("board", "invite-peer", SharedRoom::NamedRoomRole::Make);
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "board" && loadingscreen::IsSceneReady(); }));
    EXPECT_TRUE(PeerHears("SetBackUIForOthers"));
    // The game's lobby makes its room on the same connection, and the peer leaves the shared one too.
    Rooms::CreateRoom("invite-peer", {});
    room.peer->Quit();
    ASSERT_TRUE(room.Await(Rooms::InRoom));
    RunFor(2);
    // Rooms is in the minigame's room by now, yet NetSystem stays disconnected and nameless: its
    // state follows the shared room, not the connection that both use.
    EXPECT_EQ(Net().multiConnection, NetSystem::MultiConnection::DISCONNECTED);
    EXPECT_EQ(Net().roomName, "");
}

TEST_F(NetSystemTest, AHostWhoDroppedOutRejoinsTheRoomThatItsGuestKept) {
    HostThePeer();
    const std::string code = Net().roomName;
    Rooms::Disconnect();
    ASSERT_TRUE(room.Await([] { return Net().multiConnection == NetSystem::MultiConnection::DISCONNECTED; }));
    // Once the guest has heard this, the service has taken the host out, so the Connect below is a
    // true return to the room.
    ASSERT_TRUE(PeerHears("player 1 left"));
    room.peer->Send(wire::SetAccess{wire::SetAccess::Flag::Visible, true});  // As a guest does who is left alone.
    room.peer->Settle();
    Net().isMaster = true;  // As one who was alone when the connection went.
    Net().Connect(true);
    // A newly made room would hold the host alone. Two players under the old code show that it is
    // the room the guest kept.
    EXPECT_TRUE(room.Await([] { return Rooms::InRoom() && Rooms::PlayerCount() == 2; }));
    EXPECT_EQ(Net().roomName, code);
}

TEST_F(NetSystemTest, AGuestWhoseServiceWentAwayIsToldSoAndIsBackInTheRoomWithoutTypingTheCodeAgain) {
    // Used for the first host and again after the service restarts, so that both rooms have the
    // same code, scene and lobby.
    const auto hostOn = [&](RoomPeer& host) {
        host.Create("10421", {.cleanUpOnLeave = false, .properties = {{"sceneName", Scenes::ActiveName()}}},
                    "customLobby");
    };
    hostOn(*room.peer);
    const Ref<SharedPlayPopup> popup = SharedPlayPopup::Instance();
    popup->OnJoin();
    ASSERT_TRUE(room.Await([&] { return popup->IsShowing(SharedPlayPopup::PanelType::JOIN); }));
    popup->input->SetText("10421");
    popup->OnConnect();
    ASSERT_TRUE(room.Await(Rooms::InRoom));

    // Read before the service stops, because its successor has to listen on the port that the game
    // already knows.
    const int port = room.service.Port();
    room.peer.reset();
    room.service.Stop();
    ASSERT_TRUE(room.Await([&] { return popup->IsShowing(SharedPlayPopup::PanelType::VOTE); }));
    EXPECT_EQ(popup->voteInfoTxt->Text(), "Connecting to room...");
    const double lost = Time::UnscaledNow();
    ASSERT_TRUE(room.Await([&] { return popup->IsShowing(SharedPlayPopup::PanelType::UNREACHABLE); }));
    EXPECT_LE(Time::UnscaledNow() - lost, 10.5);
    BackendHub::Instance()->bInternetAccess = true;
    RunFor(12);  // Tries go on meanwhile, and put no spinner back.
    EXPECT_TRUE(popup->IsShowing(SharedPlayPopup::PanelType::UNREACHABLE));

    server::RoomServer again{{.port = port}};
    ASSERT_TRUE(again.Start());
    RunFor(3);  // The guest may look before the host is back.
    RoomPeer host(port);
    hostOn(host);
    // Nothing here calls OnConnect a second time, so the return has to come from the tries that
    // the game makes by itself.
    EXPECT_TRUE(room.Await([] {
        BackendHub::Instance()->bInternetAccess = true;  // Only the room service went away; the backend answers.
        return Rooms::InRoom() && Rooms::PlayerCount() == 2;
    }));
    EXPECT_EQ(Net().roomName, "10421");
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
    // Leaves time for a late answer from the service, which must not bring the abandoned room
    // back.
    RunFor(2);
    EXPECT_EQ(Net().multiState, NetSystem::MultiStates::IDLE);
    EXPECT_EQ(Net().roomName, "");
    EXPECT_FALSE(Rooms::InRoom());
}

/// The game, told of a room service that does not answer.
class UnreachableRoomsTest : public RewardsTest {
protected:
    UnreachableRoomsTest() {
        {
            // Port 0 lets the system pick a free port. The server ends with this block, so the
            // address noted from it is well formed but has no listener.
            server::RoomServer gone{{.port = 0}};
            EXPECT_TRUE(gone.Start());
            settings.roomsAddress = Concat("127.0.0.1:", gone.Port());
        }
        // The base class has already started an engine with the earlier settings; the new address
        // takes effect with this one.
        Restart();
        StartGame();
        TakeDailyGift();
    }
};

TEST_F(UnreachableRoomsTest, TheChildIsToldThatNobodyCanBeMetAndItIsLogged) {
    std::string warnings;
    // This takes the place of the fixture's observer, so errors are no longer gathered for the end
    // of the test and have to fail here at once.
    Log::Observe([&](Log::Level level, const std::string& line) {
        if (level == Log::Level::Error) ADD_FAILURE() << line;
        if (level == Log::Level::Warning) warnings += line + "\n";
    });
    const Ref<SharedPlayPopup> popup = SharedPlayPopup::Instance();
    popup->OnJoin();
    EXPECT_TRUE(popup->IsShowing(SharedPlayPopup::PanelType::LOADING));
    // A connection attempt takes real time, while Step advances game time as fast as it can run.
    // The limit is therefore on the steady clock, with a short sleep between frames, where
    // RunUntil could use up its seconds in a moment.
    const double deadline = wire::SteadySeconds() + 30;
    while (!popup->IsShowing(SharedPlayPopup::PanelType::UNREACHABLE) && wire::SteadySeconds() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Step();
    }
    // The observer refers to the local `warnings`, and the engine outlives that string, so it must
    // be removed before the test returns.
    Log::Observe(nullptr);
    EXPECT_TRUE(popup->IsShowing(SharedPlayPopup::PanelType::UNREACHABLE));
    EXPECT_TRUE(popup->bg->IsActive());
    EXPECT_TRUE(Contains(warnings, "The room service cannot be reached")) << warnings;
    EXPECT_EQ(NetSystem::Instance()->multiConnection, NetSystem::MultiConnection::DISCONNECTED);
}

}  // namespace
}  // namespace roam
