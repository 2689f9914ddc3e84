#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend_settings.h"

namespace roam::server {

class BackendServer;
class RoomServer;

/// What a game's command line says about the services. Those it does not name run inside the game.
struct ServiceChoice {
    std::string backendUrl;
    std::string backendCertificate;
    std::string roomsAddress;  ///< HOST:PORT
    std::string roomsRegion;   ///< The region that the room service takes this player to be nearest.
    std::string countryLookupAddress;
    bool offline = false;
    /// For a scripted run: it meets no other copy of the game in its rooms.
    bool privateRooms = false;
};

/// Finds a game its two services, and runs on loopback those that are not somewhere else. It must outlive the engine.
/// A service that cannot start is logged and left out: the game plays on without it.
class GameServices {
public:
    GameServices(const ServiceChoice& choice, const std::string& dataFolder);
    ~GameServices();

    const BackendSettings& Backend() const { return backend; }
    /// HOST:PORT, or empty for none.
    const std::string& RoomsAddress() const { return roomsAddress; }

private:
    void EmbedBackend(const std::string& dataFolder);
    void EmbedRooms(bool privateRooms);

    BackendSettings backend;
    std::string roomsAddress;
    std::unique_ptr<BackendServer> backendServer;
    std::unique_ptr<RoomServer> roomServer;
};

}  // namespace roam::server
