/*
 * Starts a room service inside the test and plays both sides of a room: the game through Rooms,
 * and a peer driven by hand on the same port. Waiting for the game goes through Await, because the
 * game hears the service only as its frames are stepped.
 */
#include "support/peer_room.h"

#include <chrono>
#include <thread>

#include "platform/rooms/endpoint.h"
#include "platform/rooms/rooms.h"
#include "platform/text.h"
#include "support/engine_test.h"

namespace roam {
namespace {

constexpr double kPatienceSeconds = 30;
constexpr auto kPoll = std::chrono::milliseconds(2);

}  // namespace

PeerRoom::PeerRoom(EngineTest& test) : test(test) {
    // The service is made with port 0, so the real port is known only once it has started.
    EXPECT_TRUE(service.Start());
    test.settings.roomsAddress = Concat("127.0.0.1:", service.Port());
}

RoomPeer& PeerRoom::ConnectPeer() { return peer.emplace(service.Port()); }

bool PeerRoom::HostWithPeer(const std::string& name) {
    Rooms::Connect();
    if (!Await(Rooms::IsReady)) return false;
    Rooms::CreateRoom(name, {});
    if (!Await(Rooms::InRoom)) return false;
    ConnectPeer().Join(name);
    return Await([] { return Rooms::PlayerCount() == 2; });
}

bool PeerRoom::Await(const std::function<bool()>& condition) {
    const double deadline = wire::SteadySeconds() + kPatienceSeconds;
    while (!condition()) {
        // The condition is tested before the clock, so one that already holds succeeds without
        // running a frame.
        if (wire::SteadySeconds() > deadline) return false;
        std::this_thread::sleep_for(kPoll);
        test.Step();
    }
    return true;
}

bool PeerRoom::Deliver(wire::Request request) {
    peer->Send(std::move(request));
    // Read before the peer's flip is sent, so that the wait looks for a change from this value.
    const bool wasVisible = Rooms::IsVisible();
    peer->Send(wire::SetAccess{wire::SetAccess::Flag::Visible, !wasVisible});
    return Await([&] { return Rooms::IsVisible() != wasVisible; });
}

}  // namespace roam
