#pragma once

#include <memory>
#include <string>

namespace roam::server {

/// Where the room service listens, and how much it takes from one client.
struct RoomServerOptions {
    static constexpr int kDefaultPort = 47801;
    static constexpr int kMostConnections = 4095;  ///< What the protocol can number.

    std::string address = "127.0.0.1";
    int port = kDefaultPort;        ///< UDP. 0 takes any free port.
    std::string homeRegion = "eu";  ///< The region of a client that asks for none.
    int maxConnections = 2048;      ///< At most `kMostConnections`.
    int maxConnectionsPerAddress = 32;
    int messagesPerSecond = 600;  ///< From one client, sustained. A long message counts as several.
    int messageBurst = 5000;      ///< A host announces every item of its scene within one frame.
    int maxObjectsPerRoom = 2000;
    int timeoutMs = 10000;  ///< A client that stays silent this long has gone.
};

/// The room service: lobbies, rooms and the relay between their players. It runs on one thread of its own.
class RoomServer {
public:
    explicit RoomServer(RoomServerOptions options = {});
    ~RoomServer();

    /// Starts serving. False when the address cannot be bound, as when another copy of the game serves there already.
    [[nodiscard]] bool Start();
    /// Says goodbye to every client and waits for the thread. Harmless when not running.
    void Stop();
    /// The port in use; 0 while not running.
    int Port() const;

private:
    class Service;
    RoomServerOptions options;
    std::unique_ptr<Service> service;
};

}  // namespace roam::server
