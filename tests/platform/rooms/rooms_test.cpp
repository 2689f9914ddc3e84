/*
 * Runs the Rooms client against a real RoomServer in the same process, with a RoomPeer as the
 * other player who speaks the wire protocol directly. RoomDiary and SharedToy turn their callbacks
 * into short texts in one shared list, events. A test gives orders to Rooms or the peer, runs
 * frames through Until or UntilHeard until an expected text turns up, and compares the whole list
 * in order. Because the list is compared whole, a callback too many fails a test just as a missing
 * one does.
 */
#include "platform/rooms/rooms.h"

#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "server/rooms/room_server.h"
#include "support/engine_test.h"
#include "support/room_peer.h"

namespace roam {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Shared by all components and tests here; UseService empties it once the engine has restarted,
// and Until takes what has gathered.
std::vector<std::string> events;

class RoomDiary : public Component, public RoomListener {
public:
    void Wake() override { Rooms::Listen(this); }
    void OnConnected() override { events.push_back("connected"); }
    void OnDisconnected(DisconnectCause cause) override { events.push_back(ToText(cause)); }
    void OnLobbyJoined() override { events.push_back("lobby"); }
    void OnRoomListChanged(const std::vector<RoomListing>& rooms) override {
        // A listing can also report that a room is gone: "+10123" is a room that is there,
        // "-10123" one that was removed.
        for (const RoomListing& room : rooms) events.push_back((room.removed ? "-" : "+") + room.name);
    }
    void OnRoomJoined() override { events.push_back("joined"); }
    void OnJoinFailed(JoinFailure reason) override { events.push_back(ToText(reason)); }
    void OnRoomLeft() override { events.push_back("left"); }
    void OnPlayerJoined(int player) override { events.push_back(Concat(player, " came")); }
    void OnPlayerLeft(int player) override { events.push_back(Concat(player, " went")); }
    void OnMasterChanged(int master) override { events.push_back(Concat("master ", master)); }
};
ROAM_COMPONENT(RoomDiary);

// The networked component of the test templates. It covers calls, streams, creation data and
// ownership requests, and logs each so that tests can see what got through.
class SharedToy : public Component, public StreamListener, public InstantiationListener, public OwnershipListener {
public:
    Ref<NetworkView> view;
    int level = 0;
    bool locked = false;
    // Taken in Wake to show that the view already has its id by then.
    int idAtWake = 0;
    CallInfo lastCall;

    static void Describe(Type<SharedToy>& type) {
        // The declaration is what incoming calls are checked against: anyone may call DropRPC, but
        // a position with x at 101 is dropped, while 9 gets through.
        type.RemoteCall("DropRPC", &SharedToy::DropRPC).ByAnyone().Position(100).Bool();
        // The guest's call to this one has no effect while player 1 owns the view.
        type.RemoteCall(
                "LockRPC", +[](SharedToy&, const CallInfo& info) { events.push_back(Concat("lock by ", info.sender)); })
            .ByOwner();
        // An ordinary method, not a remote call, so a peer that names it gets nothing run.
        type.Method(
            "Local", +[](SharedToy&) { events.push_back("local"); });
    }
    void Wake() override {
        view = object->Find<NetworkView>();
        idAtWake = view->Id();
    }
    void End() override { events.push_back("end"); }
    void DropRPC(Vec2 at, bool, const CallInfo& info) {
        lastCall = info;
        events.push_back(Concat("drop ", at.x, " by ", info.sender));
    }
    void OnInstantiated(NetworkValues& data) override {
        if (std::string name; data.Read(name)) events.push_back("made " + name);
    }
    void WriteStream(NetworkValues& stream) override {
        // At level 0 nothing is written, so a toy adds no stream lines to a test until the test
        // sets a level.
        if (level != 0) stream.Write(level);
    }
    void ReadStream(NetworkValues& stream) override {
        if (stream.Read(level)) events.push_back(Concat("level ", level));
    }
    void OnOwnershipRequested(int player) override {
        // The request is logged even when locked; refusing it means simply not transferring, and
        // the view stays with its owner.
        events.push_back(Concat(player, " asks"));
        if (!locked) view->TransferOwnership(player);
    }
};
ROAM_COMPONENT(SharedToy);

wire::Instantiate Make(int view, const char* path) { return {view, path, {3, 4, 0}, wire::Pack({"ball"}), {0, 0}}; }
// Takes x as Json rather than a number so that tests can send a text, NaN or a huge value in its
// place.
wire::RemoteCall Drop(int view, const Json& x) { return {view, "DropRPC", wire::Pack({Json::Array({x, 0}), true})}; }

class RoomsTest : public EngineTest {
protected:
    RoomsTest() {
        EXPECT_TRUE(server.Start());
        // Two views, so each toy takes two ids in a row: 100001 for the toy and 100002 for its
        // inactive part. test_plain has no view, which makes it unfit for creation over the
        // network.
        AddContent("templates/test_toy.yaml",
                   "{NetworkView: {}, SharedToy: {}, children: [{name: part, active: false, NetworkView: {}}]}");
        AddContent("templates/test_plain.yaml", "{RoomDiary: {}}");
        AddContent("scenes/test_den.yaml", "[{name: lamp, NetworkView: {}, SharedToy: {}}]");
        UseService(Concat("127.0.0.1:", server.Port()));
    }

    // The address has to be set before the restart. The diary is kept across scenes so that
    // LoadScene does not end it, and events is cleared last to drop what the restart and spawn
    // logged.
    void UseService(const std::string& address) {
        settings.roomsAddress = address;
        Restart();
        Spawn("{name: diary, RoomDiary: {}}")->KeepAcrossScenes();
        events.clear();
    }

    /// Runs frames, in real time, up to that event, and takes all events so far.
    std::vector<std::string> Until(const std::string& event) {
        // The limit of 8 seconds is real time; an event that never comes fails the expectation
        // instead of hanging the test. If the event is already in the list, no frame runs.
        const double deadline = wire::SteadySeconds() + 8;
        while (std::ranges::count(events, event) == 0 && wire::SteadySeconds() < deadline) Tick();
        EXPECT_THAT(events, Contains(event));
        return std::exchange(events, {});
    }

    void Tick() {
        // Messages pass through a real connection, so frames need some real time between them.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Step();
    }

    /// Runs frames until the peer has heard that line, and gives all it heard.
    RoomPeer::Lines UntilHeard(RoomPeer& peer, const std::string& line) {
        // Gathered over all ticks, so the result also holds the lines heard before the awaited
        // one.
        RoomPeer::Lines lines;
        const double deadline = wire::SteadySeconds() + 8;
        while (std::ranges::count(lines, line) == 0 && wire::SteadySeconds() < deadline) {
            Tick();
            for (const std::string& heard : peer.Heard()) lines.push_back(heard);
        }
        EXPECT_THAT(lines, Contains(line));
        return lines;
    }

    /// This engine becomes player 1, and the peer player 2.
    void Host(RoomPeer& guest) {
        // The engine must be in the room before the peer joins, or the player numbers would be
        // swapped. The last Heard throws away the lines about joining, so tests start with an
        // empty record.
        Rooms::Match("", {}, "r");
        Until("joined");
        guest.Join("r");
        Until("2 came");
        guest.Heard();
    }

    // Port 0 lets the system pick a free port, which Port() then tells.
    server::RoomServer server{{.port = 0}};
};

TEST_F(RoomsTest, WalksThroughTheStates) {
    RoomPeer host(server.Port());
    host.Create("10123", {}, "town");
    Rooms::Connect();
    // Connecting twice must give just one "connected".
    Rooms::Connect();
    EXPECT_THAT(Until("connected"), ElementsAre("connected"));
    EXPECT_EQ(Rooms::Region(), "eu");
    Rooms::JoinLobby("town");
    EXPECT_THAT(Until("lobby"), ElementsAre("lobby"));  // No room that its maker named, unless asked for.
    Rooms::FindRoom("10123");
    EXPECT_THAT(Until("+10123"), ElementsAre("+10123"));

    Rooms::JoinRoom("10999");
    // While a join is under way the client is not in the lobby; when it fails, the client is back
    // there.
    EXPECT_FALSE(Rooms::InLobby());
    Until("NoSuchRoom");
    EXPECT_TRUE(Rooms::InLobby());

    Rooms::JoinRoom("10123");
    Until("joined");
    EXPECT_THAT(Rooms::OtherPlayers(), ElementsAre(1));
    EXPECT_FALSE(Rooms::IsMaster());
    Rooms::LeaveRoom();
    EXPECT_THAT(Until("connected"), ElementsAre("left", "connected"));
    EXPECT_EQ(Rooms::State(), RoomState::Ready);

    Rooms::Disconnect();
    // The disconnection is reported in a later frame, not from within Disconnect.
    EXPECT_THAT(events, IsEmpty());
    Until("Requested");
    Rooms::Connect("us");
    Until("connected");
    EXPECT_EQ(Rooms::Region(), "us");
}

TEST_F(RoomsTest, WhatIsSentInTheFrameOfLeavingArrivesInOrder) {
    RoomPeer guest(server.Port());
    Host(guest);
    const auto toy = Rooms::Instantiate("test_toy", {}, NetworkValues::Of("ball"))->Find<SharedToy>();
    EXPECT_EQ(toy->idAtWake, 100001);
    // To::All runs here at once and at the guest; To::Master runs here alone, since player 1 is
    // master; CallPlayer runs at the guest alone. So drops 1 and 2 are logged here, and the guest
    // hears 1 and 3.
    toy->view->Call(To::All, "DropRPC", Vec2{1, 2}, true);
    toy->view->Call(To::Master, "DropRPC", Vec2{2, 2}, true);
    toy->view->CallPlayer(2, "DropRPC", Vec2{3, 2}, false);
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("made ball", "drop 1 by 1", "drop 2 by 1"));

    // No frame runs between these orders, yet all of them must reach the guest before it hears
    // that player 1 left.
    toy->view->TransferOwnership(2);
    Rooms::SetMaster(2);
    Rooms::LeaveRoom();
    Rooms::LeaveLobby();
    Rooms::Disconnect();
    EXPECT_THAT(
        UntilHeard(guest, "player 1 left"),
        ElementsAre("make 100001 test_toy [1,1]", "DropRPC[[1.0,2.0],true] from 1", "DropRPC[[3.0,2.0],false] from 1",
                    "2 owns 100001", "master 2", "2 owns 100002", "player 1 left"));
    EXPECT_FALSE(toy);
}

TEST_F(RoomsTest, AGuestTakesOverTheObjectsOfAHostThatLeaves) {
    RoomPeer host(server.Port());
    // With cleanUpOnLeave off, the host's objects outlive its leaving, which the takeover below
    // depends on.
    host.Send(wire::EnterRoom{wire::EnterRoom::Mode::JoinOrCreate, "r", "", {.cleanUpOnLeave = false}});
    host.Send(Make(100001, "test_toy"));
    host.Settle();
    Rooms::Match("", {}, "r");
    EXPECT_THAT(Until("made ball"), ElementsAre("joined", "made ball"));
    const auto toy = Rooms::Find<SharedToy>(100001);
    EXPECT_EQ(toy->object->Position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(Rooms::FindView(100002)->object->name, "part");
    // Player 2 does not own the toy yet, so this has no effect: the same toy still takes the
    // stream and the call below.
    Rooms::Destroy(toy->object);

    host.Send(wire::Streams{{{100001, wire::Pack({Json::Array({5})})}}});
    host.Send(Drop(100001, 7));
    host.Quit();
    EXPECT_THAT(Until("1 went"), ElementsAre("level 5", "drop 7 by 1", "master 2", "1 went"));
    EXPECT_NEAR(toy->lastCall.sentAt, Rooms::Now(), 1);
    EXPECT_TRUE(toy->view->IsMine());

    server.Stop();
    EXPECT_THAT(Until("ClosedByServer"), ElementsAre("end", "left", "ClosedByServer"));
}

TEST_F(RoomsTest, DropsWhatAPeerMayNotAskFor) {
    RoomPeer guest(server.Port());
    Host(guest);
    const int view = Rooms::Instantiate("test_toy", {})->Find<NetworkView>()->Id();
    int next = 200001;
    for (const char* path : {"test_plain", "missing", "../scenes/test_den", "/etc/passwd", "", "test_toy/x/y"}) {
        guest.Send(Make(next += 2, path));
    }
    // The last call is valid and serves as a marker: messages arrive in order, so once "drop 9 by
    // 2" is logged the others have been handled, and it stands alone only if none of them ran.
    for (const wire::RemoteCall& call :
         {Drop(555, 1), Drop(view, "text"), Drop(view, std::nan("")), Drop(view, 1e300),
          wire::RemoteCall{view, "Local", wire::Pack({})}, wire::RemoteCall{view, "DropRPC", wire::Pack({})},
          wire::RemoteCall{view, "DropRPC", "\xC1"}, Drop(view, 101), Drop(view, -1e9),
          wire::RemoteCall{view, "LockRPC", wire::Pack({})}, Drop(view, 9)}) {
        guest.Send(call);
    }
    EXPECT_THAT(Until("drop 9 by 2"), ElementsAre("drop 9 by 2"));
    // test_plain carries a RoomDiary, so creating it would have made a second one.
    EXPECT_EQ(Scenes::FindAll<RoomDiary>().size(), 1u);
}

TEST_F(RoomsTest, ASceneViewIsStreamedByTheMasterUntilItAgreesToGiveItAway) {
    LoadScene("test_den");
    RoomPeer guest(server.Port());
    Host(guest);
    const auto lamp = Scenes::Find<SharedToy>();
    const int id = lamp->view->Id();
    lamp->level = 4;
    const std::string stream = Concat("stream ", id, "[[4]]");
    UntilHeard(guest, stream);
    for (const double end = wire::SteadySeconds() + 1; wire::SteadySeconds() < end;) Tick();
    // The level does not change during this second, yet it is sent again between 5 and 9 times.
    EXPECT_THAT(std::ranges::count(guest.Heard(), stream), testing::AllOf(testing::Ge(5), testing::Le(9)));

    lamp->locked = true;
    guest.Send(wire::RequestOwnership{id});
    Until("2 asks");
    EXPECT_TRUE(lamp->view->IsMine());
    lamp->locked = false;
    guest.Send(wire::RequestOwnership{id});
    UntilHeard(guest, Concat("2 owns ", id));
    EXPECT_FALSE(lamp->view->IsMine());

    guest.Quit();
    Until("2 went");
    EXPECT_TRUE(lamp->view->IsMine());
}

TEST_F(RoomsTest, OutsideARoomOnlyCallsToAllRunAndMistakesAreErrors) {
    const auto toy = Rooms::Instantiate("test_toy", {})->Find<SharedToy>();
    EXPECT_TRUE(toy->view->IsMine());
    EXPECT_FALSE(Rooms::IsMaster());
    // With no room there are no others and no master, so only To::All runs, with 0 as the sender.
    for (const To receivers : {To::All, To::Others, To::Master}) toy->view->Call(receivers, "DropRPC", Vec2{}, true);
    EXPECT_THAT(events, ElementsAre("drop 0 by 0"));

    toy->view->Call(To::Others, "DropRPC", 5);
    EXPECT_THAT(TakeErrors(), HasSubstr("DropRPC"));
    EXPECT_FALSE(Rooms::Instantiate("test_plain", {}));
    EXPECT_THAT(TakeErrors(), HasSubstr("test_plain"));
    Rooms::Destroy(toy->object);
    Step();
    EXPECT_FALSE(toy);
}

TEST_F(RoomsTest, AMatchWithNoServiceOpensALocalRoom) {
    // Kept before the loop because UseService overwrites the setting. With the server stopped,
    // nothing answers at this address.
    const std::string silentAddress = settings.roomsAddress;
    server.Stop();
    for (const std::string& address : {std::string(), silentAddress}) {
        UseService(address);
        Rooms::Match("dice", {.maxPlayers = 4});
        EXPECT_THAT(Until("joined"), ElementsAre("joined"));
        EXPECT_TRUE(Rooms::IsMaster());
        EXPECT_EQ(Rooms::PlayerCount(), 1);
        Rooms::Instantiate("test_toy", {});
        EXPECT_TRUE(Rooms::FindView(100001)->IsMine());

        Rooms::LeaveRoom();
        Until("left");
        EXPECT_FALSE(Rooms::InRoom());
    }
}

TEST_F(RoomsTest, AMatchCanBeMadeFromInsideARoomAndCalledOff) {
    RoomPeer guest(server.Port());
    Host(guest);
    Rooms::Match("dice", {});
    EXPECT_THAT(Until("joined"), ElementsAre("left", "joined"));
    EXPECT_EQ(Rooms::PlayerCount(), 1);

    Rooms::Match("basketball", {});
    while (Rooms::State() == RoomState::Leaving) Tick();
    // The old room is left by now but the new one is not yet joined, so this calls off the match:
    // "joined" never appears.
    Rooms::LeaveRoom();
    EXPECT_THAT(Until("connected"), ElementsAre("left", "connected"));
}

}  // namespace
}  // namespace roam
