#pragma once

#include <functional>
#include <optional>
#include <string>

#include "server/rooms/room_server.h"
#include "support/room_peer.h"

namespace roam {

class EngineTest;

/// A room service on this machine for the game of an engine test, and a peer on it that may say anything.
class PeerRoom {
public:
    /// Starts the service and points the test's settings at it; the test restarts its engine to use it.
    explicit PeerRoom(EngineTest& test);

    /// Connects the peer, which waits for the service's welcome.
    RoomPeer& ConnectPeer();
    /// The game makes a room of that name, and the peer joins it. False when either takes too long.
    bool HostWithPeer(const std::string& name);
    /// Runs the game's frames until so. False once 30 seconds have passed on the wall clock, which the service keeps
    /// to.
    bool Await(const std::function<bool()>& condition);
    /// The peer sends it, and the game runs until it has dealt with it: until it hears the peer flip the room's
    /// visibility after it, for the service keeps a sender's messages in order.
    bool Deliver(wire::Request request);

    server::RoomServer service{{.port = 0}};
    std::optional<RoomPeer> peer;

private:
    EngineTest& test;
};

}  // namespace roam
