/*
 * Runs a RoomServer on a free local port and drives it with network clients, checking lobby lists,
 * matching, ownership, calls and the limits that get a client dropped. A RoomPeer reports what it
 * received as short texts, which a test compares in order; a RawClient sends whatever bytes it is
 * given. Each client has its own connection, so where the order between two of them matters, a
 * test settles or reads one before it goes on with the other.
 */
#include "server/rooms/room_server.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <random>

#include "support/room_peer.h"

namespace roam::server {
namespace {

using namespace wire;
using testing::ElementsAre;
using testing::IsEmpty;
using Kind = Endpoint::Event::Kind;

// An object takes as many consecutive view ids as it has views: Make(100001, 3) covers 100001 to
// 100003. Player 1 uses ids from 100001 and player 2 from 200001. The list of views is sent as
// zeros, and the others still hear the owners, as in [1,1,1].
Instantiate Make(int view, size_t views = 1) { return {view, "toy", {}, Pack({}), std::vector<int>(views)}; }
RemoteCall Call(const char* name, RemoteCall::Target target = RemoteCall::Target::Others, int receiver = kNoPlayer) {
    return {-1, name, Pack({}), target, receiver, 9};
}

/// A connection that sends any bytes, and falls silent when nobody polls it.
struct RawClient {
    // Has to stay the first member: peer and opened are initialised from it, in the order of
    // declaration.
    std::unique_ptr<Endpoint> endpoint = Endpoint::Open({});
    int peer;
    bool opened;

    // Waits until the connection opens or the time is up. A refused connection is no error here
    // but leaves opened false, which the test of the connection cap relies on.
    explicit RawClient(int port, double seconds = 5)
        : peer(*endpoint->Dial("127.0.0.1", port)), opened(Await(Kind::Opened, seconds)) {}
    void Send(const Request& request) { endpoint->Send(peer, *EncodeRequest(request)); }
    bool Await(Kind kind, double seconds = 5) {
        // Each poll also hands over events of other kinds, and these are lost, so a test can't
        // wait for one kind and afterwards for another that came earlier.
        for (const double deadline = SteadySeconds() + seconds; SteadySeconds() < deadline;) {
            if (std::ranges::count(endpoint->Poll(5), kind, &Endpoint::Event::kind) > 0) return true;
        }
        return false;
    }
};

class RoomServerTest : public testing::Test {
protected:
    // Overrides the port in the options, so tests name only the limits they are about and have to
    // use the port returned here.
    int Serve(RoomServerOptions options = {}) {
        options.port = 0;
        server = std::make_unique<RoomServer>(options);
        EXPECT_TRUE(server->Start());
        return server->Port();
    }

    /// Puts them in one room, as players 1, 2 and so on, with nothing left to hear.
    static void Gather(std::vector<RoomPeer*> peers, bool cleanUpOnLeave = true) {
        // Four places leave room for a late joiner after two or three peers have gathered.
        peers[0]->Create("r", {.maxPlayers = 4, .cleanUpOnLeave = cleanUpOnLeave});
        for (size_t i = 1; i < peers.size(); ++i) peers[i]->Join("r");
        for (RoomPeer* peer : peers) peer->Heard();
    }

    // As a member of the fixture it outlives the clients, which are locals of the test bodies.
    std::unique_ptr<RoomServer> server;
};

TEST_F(RoomServerTest, APortInUseIsReportedAndStoppingSaysGoodbye) {
    const int port = Serve();
    EXPECT_FALSE(RoomServer({.port = port}).Start());
    RoomPeer peer(port);
    server->Stop();
    EXPECT_THAT(peer.Heard(), ElementsAre("dropped"));
}

TEST_F(RoomServerTest, ALobbyGetsTheWholeListAndThenOnlyChanges) {
    const int port = Serve();
    RoomPeer host(port), hidden(port), elsewhere(port), abroad(port, "us"), watcher(port), guest(port), matched(port);
    matched.Send(EnterRoom{EnterRoom::Mode::JoinOrCreate, "", "town"});
    matched.Heard();
    host.Create("a", {}, "town");
    hidden.Create("b", {.visible = false}, "town");
    elsewhere.Create("c", {}, "dice");
    // The host already holds a room called "a", yet this one is made too and its maker is player
    // 1: peers given "us" have room names of their own.
    abroad.Create("a", {}, "town");
    EXPECT_THAT(abroad.Heard(), ElementsAre("in a as 1, master 1"));

    // Of the rooms that their makers named, only those that it named.
    watcher.Send(JoinLobby{"town"});
    EXPECT_THAT(watcher.Heard(), ElementsAre("list +room-1", "lobby joined"));
    // Only "a" is found. "b" is hidden and "c" belongs to another lobby, and both are answered
    // just like a room that doesn't exist.
    for (const char* name : {"a", "b", "c"}) watcher.Send(FindRoom{name});
    EXPECT_THAT(watcher.Heard(), ElementsAre("list +a", "list -b", "list -c"));

    guest.Join("a");
    // Three requests make two changes: the first shows the room, the second repeats it and is not
    // announced, the third hides it again. Settling puts both changes before the end of room "a"
    // in the watcher's list.
    for (const bool visible : {true, true, false}) hidden.Send(SetAccess{SetAccess::Flag::Visible, visible});
    hidden.Settle();
    // The room outlives its host while the guest is in it, so the watcher hears "list -a" once,
    // after the second of them has left.
    host.Quit();
    guest.Quit();
    EXPECT_THAT(watcher.Heard(), ElementsAre("list +b", "list -b", "list -a"));
    watcher.Join("a");
    EXPECT_THAT(watcher.Heard(), ElementsAre("NoSuchRoom"));
}

TEST_F(RoomServerTest, RefusesTakenFullAndClosedRooms) {
    const int port = Serve();
    RoomPeer full(port), closed(port), late(port);
    // The maker takes a place itself, so with maxPlayers 1 the room is full from the start.
    full.Create("full", {.maxPlayers = 1});
    closed.Create("closed", {.open = false});
    late.Create("full");
    late.Join("full");
    late.Join("closed");
    EXPECT_THAT(late.Heard(), ElementsAre("NameTaken", "Full", "Closed"));
}

TEST_F(RoomServerTest, ALobbyListsARoomThatItsMakerNamedOnlyToThoseWhoAskForIt) {
    const int port = Serve();
    RoomPeer host(port), guest(port), stranger(port);
    for (RoomPeer* peer : {&guest, &stranger}) {
        peer->Send(JoinLobby{"town"});
        EXPECT_THAT(peer->Heard(), ElementsAre("lobby joined"));
    }
    guest.Send(FindRoom{"10421"});
    EXPECT_THAT(guest.Heard(), ElementsAre("list -10421"));
    host.Create("10421", {}, "town");
    EXPECT_THAT(guest.Heard(), ElementsAre("list +10421"));  // It was waiting for it.
    EXPECT_THAT(stranger.Heard(), IsEmpty());
    guest.Send(FindRoom{"10421"});
    EXPECT_THAT(guest.Heard(), ElementsAre("list +10421"));
    guest.Join("10421");
    EXPECT_THAT(guest.Heard(), ElementsAre("in 10421 as 2, master 1"));
}

TEST_F(RoomServerTest, AnAddressThatNamedFiveRoomsThatWereNotThereIsRefusedEvenTheRightOne) {
    const int port = Serve();
    RoomPeer host(port), guesser(port);
    host.Create("10421", {.maxPlayers = 4}, "customLobby");
    host.Heard();
    guesser.Send(JoinLobby{"customLobby"});
    guesser.Heard();
    // Three searches and one join make four misses, since both ways of naming a room count. One
    // below the limit, the right name is still found after these.
    for (const char* wrong : {"10001", "10002", "10003"}) guesser.Send(FindRoom{wrong});
    guesser.Join("10004");
    EXPECT_THAT(guesser.Heard(), ElementsAre("list -10001", "list -10002", "list -10003", "NoSuchRoom"));
    guesser.Send(JoinLobby{"customLobby"});
    guesser.Send(FindRoom{"10421"});
    EXPECT_THAT(guesser.Heard(), ElementsAre("lobby joined", "list +10421"));
    // The fifth wrong name tips it over, so joining the lobby again in between has not reset the
    // count. From then on the existing room is answered as if it were missing, to a search and to
    // a join alike.
    guesser.Send(FindRoom{"10005"});
    guesser.Send(FindRoom{"10421"});
    guesser.Join("10421");
    EXPECT_THAT(guesser.Heard(), ElementsAre("list -10005", "list -10421", "NoSuchRoom"));
    EXPECT_THAT(host.Heard(), IsEmpty());
}

TEST_F(RoomServerTest, NeitherAMatchNorANewRoomOfItsNameGoesIntoARoomThatItsMakerNamed) {
    const int port = Serve();
    RoomPeer host(port), matcher(port);
    host.Create("10421", {.maxPlayers = 4}, "customLobby");
    host.Heard();
    // JoinOrCreate would enter a matched room of this name, but this one was made with Create, so
    // the request fails instead of letting a stranger in.
    matcher.Send(EnterRoom{EnterRoom::Mode::JoinOrCreate, "10421", "customLobby"});
    matcher.Create("10421", {}, "customLobby");
    EXPECT_THAT(matcher.Heard(), ElementsAre("NameTaken", "NameTaken"));
    EXPECT_THAT(host.Heard(), IsEmpty());
    // A named match meets the one that made it so.
    RoomPeer friendly(port);
    const EnterRoom rematch{EnterRoom::Mode::JoinOrCreate, "rematch", "dice"};
    matcher.Send(rematch);
    EXPECT_THAT(matcher.Heard(), ElementsAre("in rematch as 1, master 1"));
    friendly.Send(rematch);
    EXPECT_THAT(friendly.Heard(), ElementsAre("in rematch as 2, master 1"));
}

TEST_F(RoomServerTest, MatchingFillsARoomOfItsOwnLobbyBeforeOpeningAnother) {
    const int port = Serve();
    RoomPeer a(port), b(port), c(port), d(port);
    const auto match = [](RoomPeer& peer, const char* lobby) {
        peer.Send(EnterRoom{EnterRoom::Mode::JoinOrCreate, "", lobby});
        return peer.Heard().at(0);
    };
    // A room with default options holds two. The first dice room is full once c has joined, so d
    // opens room-3, while b's basketball room still has a place but is in the wrong lobby. The
    // numbers run on across lobbies.
    EXPECT_EQ(match(a, "dice"), "in room-1 as 1, master 1");
    EXPECT_EQ(match(b, "basketball"), "in room-2 as 1, master 1");
    EXPECT_EQ(match(c, "dice"), "in room-1 as 2, master 1");
    EXPECT_EQ(match(d, "dice"), "in room-3 as 1, master 1");
}

TEST_F(RoomServerTest, AJoinerGetsTheStandingObjectsInOrderWithTheirOwnersAndNoOldCalls) {
    const int port = Serve();
    RoomPeer a(port), b(port), late(port);
    Gather({&a, &b});
    b.Send(Make(200001));
    // Without this the server could handle a's objects first, and the late joiner's list has to
    // start with 200001.
    b.Settle();
    // The first object covers 100001 to 100003. Its second view goes to player 2 and its third is
    // destroyed, so the late joiner sees [1,2,0]. Object 100004 is destroyed whole and is not sent
    // at all. View -5 belongs to no object made here, yet its new owner is remembered as well.
    for (const Request& request : std::vector<Request>{Make(100001, 3), Make(100004), Call("Old"), SetOwner{100002, 2},
                                                       Destroy{100003}, Destroy{100004}, SetOwner{-5, 2}}) {
        a.Send(request);
    }
    a.Settle();
    EXPECT_THAT(b.Heard(), ElementsAre("make 100001 toy [1,1,1]", "make 100004 toy [1]", "Old[] from 1",
                                       "2 owns 100002", "destroy 100003", "destroy 100004", "2 owns -5"));
    late.Join("r");
    a.Send(Call("Live"));
    a.Settle();
    EXPECT_THAT(late.Heard(), ElementsAre("in r as 3, master 1", "make 200001 toy [2]", "make 100001 toy [1,2,0]",
                                          "2 owns -5", "Live[] from 1"));
}

TEST_F(RoomServerTest, CallsReachOnlyTheirReceivers) {
    const int port = Serve();
    RoomPeer a(port), b(port), c(port), stranger(port);
    Gather({&a, &b, &c});
    stranger.Create("other");
    // Player 1 made the room and is its master, so a gets the second call. The sender is not among
    // the others and hears nothing of its own.
    b.Send(Call("Others"));
    b.Send(Call("Master", RemoteCall::Target::Master));
    b.Send(Call("One", RemoteCall::Target::Player, 3));
    EXPECT_THAT(b.Heard(), IsEmpty());
    EXPECT_THAT(a.Heard(), ElementsAre("Others[] from 2", "Master[] from 2"));
    EXPECT_THAT(c.Heard(), ElementsAre("Others[] from 2", "One[] from 2"));
    EXPECT_THAT(stranger.Heard(), ElementsAre("in other as 1, master 1"));
}

TEST_F(RoomServerTest, OnlyTheOwnerStreamsGivesAwayOrDestroysAndOnlyTheMasterHandsOver) {
    const int port = Serve();
    RoomPeer a(port), b(port);
    Gather({&a, &b});
    a.Send(Make(100001));
    a.Settle();
    // Holds one view of a's object and one, -5, that was never handed to anybody and so counts as
    // the master's. The server passes on just the parts that the sender owns.
    const Streams stream{{{100001, Pack({7})}, {-5, Pack({8})}}};
    // As player 2 owns neither view and is not the master, only its wish for ownership gets
    // through to a. The refused handover is answered with the owner in force, which puts b's own
    // state right.
    for (const Request& request : std::vector<Request>{stream, SetOwner{100001, 2}, Destroy{100001}, SetMaster{2},
                                                       RequestOwnership{100001, 9}}) {
        b.Send(request);
    }
    EXPECT_THAT(b.Heard(), ElementsAre("make 100001 toy [1]", "1 owns 100001"));
    EXPECT_THAT(a.Heard(), ElementsAre("2 wants 100001"));

    // Player 5 doesn't exist, so the first handover is refused and a is told that it still owns
    // the view. After the second, a's stream shrinks to -5. Once the master's role has passed on
    // too, its last stream holds nothing of its own and is not delivered.
    for (const Request& request :
         std::vector<Request>{SetOwner{100001, 5}, SetOwner{100001, 2}, stream, SetMaster{2}, stream}) {
        a.Send(request);
    }
    EXPECT_THAT(a.Heard(), ElementsAre("1 owns 100001", "master 2"));
    EXPECT_THAT(b.Heard(), ElementsAre("2 owns 100001", "stream -5[8]", "master 2"));

    // Now that the guest owns both views, its streams pass whole.
    b.Send(stream);
    b.Settle();
    EXPECT_THAT(a.Heard(), ElementsAre("stream 100001[7] -5[8]"));
}

TEST_F(RoomServerTest, ALeaversObjectsAreCleanedUpAfterTheLowestPlayerBecomesMaster) {
    const int port = Serve();
    RoomPeer a(port), b(port), c(port);
    Gather({&a, &b, &c});
    a.Send(Make(100001));
    // Sent right before leaving, the call still has to arrive ahead of the news that its sender is
    // gone. Of the remaining players 2 and 3 the lower becomes master, and only then is the object
    // destroyed.
    a.Send(Call("Bye"));
    a.Send(LeaveRoom{});
    a.Send(LeaveLobby{});
    a.Quit();
    EXPECT_THAT(c.Heard(),
                ElementsAre("make 100001 toy [1]", "Bye[] from 1", "master 2", "destroy 100001", "player 1 left"));
}

TEST_F(RoomServerTest, AHostThatVanishesLeavesItsRoleAndObjectsToTheGuest) {
    // A short timeout, so that the sleep of three seconds below is enough for the server to give
    // up on the host.
    const int port = Serve({.timeoutMs = 2000});
    RoomPeer guest(port);
    RawClient host(port);
    host.Send(Hello{});
    host.Send(EnterRoom{EnterRoom::Mode::Create, "r", "", {.cleanUpOnLeave = false}});
    host.Send(Make(100001));
    // Nothing is expected to close. The wait is there to keep the endpoint polled while the three
    // requests go out.
    host.Await(Kind::Closed, 0.3);
    guest.Join("r");
    EXPECT_THAT(guest.Heard(), ElementsAre("in r as 2, master 1", "make 100001 toy [1]"));

    // The host never sends LeaveRoom, so its room has to notice the loss. With cleanUpOnLeave off,
    // its object is not destroyed but passes to the new master.
    host.endpoint.reset();
    // The guest is as idle as the host meanwhile, and stays because its connection keeps itself alive.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_THAT(guest.Heard(), ElementsAre("master 2", "2 owns 100001", "player 1 left"));
}

TEST_F(RoomServerTest, AClientThatBreaksARuleIsDroppedAlone) {
    // Limits low enough for the cases below to exceed them with a few packets.
    const int port = Serve({.messagesPerSecond = 10, .messageBurst = 100, .maxObjectsPerRoom = 3});
    RoomPeer a(port), b(port);
    Gather({&a, &b});
    const auto bytes = [](const Request& request) { return *EncodeRequest(request); };
    const std::string hello = bytes(Hello{});
    const std::string enter = bytes(EnterRoom{});
    // 200 messages at once are well over the burst of 100, and the 10 a second can't make up for
    // it. The first is a hello, so that the flood is not dropped for lacking one.
    std::vector<std::string> flood(200, bytes(Ping{}));
    flood[0] = hello;
    // In each case the packets before the last are allowed, or the client would be dropped for
    // another reason than the one named. In the overlap, 100001 with two views also claims 100002,
    // which is taken.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"nonsense", {hello, "\xC1 nonsense"}},
        {"oversized", {hello, std::string(kMaxMessageBytes + 1, 'x')}},
        {"no hello", {enter}},
        {"two hellos", {hello, hello}},
        {"a call from no room", {hello, bytes(Call("Hi"))}},
        {"two rooms at once", {hello, enter, enter}},
        {"another's view id", {hello, enter, bytes(Make(200001))}},
        {"overlapping view ids", {hello, enter, bytes(Make(100002)), bytes(Make(100001, 2))}},
        {"too many objects",
         {hello, enter, bytes(Make(100001)), bytes(Make(100002)), bytes(Make(100003)), bytes(Make(100004))}},
        {"too many messages", flood},
    };
    for (const auto& [what, packets] : cases) {
        RawClient offender(port);
        for (const std::string& packet : packets) offender.endpoint->Send(offender.peer, packet);
        EXPECT_TRUE(offender.Await(Kind::Closed)) << what;
    }
    a.Send(Call("Still"));
    a.Settle();
    EXPECT_THAT(b.Heard(), ElementsAre("Still[] from 1"));
}

TEST_F(RoomServerTest, CapsConnectionsFromOneAddress) {
    const int port = Serve({.maxConnectionsPerAddress = 2});
    RoomPeer a(port), b(port);
    // Both places are held by a and b, so the third connection must not open. After a quits, the
    // next one does: the cap counts the connections that are open, not those ever made.
    EXPECT_FALSE(RawClient(port, 0.5).opened);
    a.Quit();
    EXPECT_TRUE(RawClient(port).opened);
}

TEST_F(RoomServerTest, ShrugsOffRandomDatagrams) {
    const int port = Serve();
    RoomPeer a(port), b(port);
    Gather({&a, &b});
    const int noise = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in address{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    // A fixed seed, so that each run sends the same datagrams.
    std::mt19937 random(2);
    for (int i = 0; i < 3000; ++i) {
        // Every fiftieth datagram may be up to 8999 bytes long, the rest at most 99, and some are
        // empty.
        std::string datagram(random() % (i % 50 == 0 ? 9000 : 100), '\0');
        for (char& byte : datagram) byte = static_cast<char>(random());
        if (i % 2 == 0) datagram.insert(0, "\x0F\xFF");  // As from a peer that has yet to connect.
        sendto(noise, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    close(noise);
    a.Send(Call("Still"));
    a.Settle();
    EXPECT_THAT(b.Heard(), ElementsAre("Still[] from 1"));
}

}  // namespace
}  // namespace roam::server
