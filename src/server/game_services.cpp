/*
 * Settles where the game finds its backend and its room service: at the addresses it was given, or
 * in servers started inside this process. An offline game leaves the constructor before either is
 * set. Otherwise each service without an address is embedded, and one that fails to start leaves
 * its address empty, except that a busy default room port leads to the service already there.
 */
#include "server/game_services.h"

#include "platform/device/clock.h"
#include "platform/log.h"
#include "platform/storage/files.h"
#include "server/backend/backend_server.h"
#include "server/rooms/room_server.h"

namespace roam::server {
namespace {

constexpr char kDatabaseFile[] = "backend.db";

// Tries a second time only when the database is damaged. Other errors, and a failure of the second
// try, reach EmbedBackend, which logs them.
std::unique_ptr<BackendServer> StartBackend() {
    const BackendServerOptions options{.databaseUrl = "sqlite3://" + Files::Path(kDatabaseFile),
                                       .mail = {.spoolFolder = Files::Path("mail")},
                                       .clock = [] { return Clock::UtcNow().UnixMilliseconds(); }};
    try {
        return std::make_unique<BackendServer>(options);
    } catch (const DamagedStore&) {
        // Progress is in the game's own save files; only the accounts of this device start anew.
        Files::SetAside(kDatabaseFile);
        return std::make_unique<BackendServer>(options);
    }
}

}  // namespace

GameServices::GameServices(const ServiceChoice& choice, const std::string& dataFolder) {
    // Cuts all trailing slashes. For an empty URL find_last_not_of returns npos, and npos + 1
    // wraps to 0, so the result is empty too.
    const std::string url = choice.backendUrl.substr(0, choice.backendUrl.find_last_not_of('/') + 1);
    // Set even for an offline game; an embedded backend keeps the default name.
    if (!url.empty()) backend.name = url;
    if (choice.offline) return;

    backend.url = url;
    backend.trustedCertificate = choice.backendCertificate;
    backend.countryLookupAddress = choice.countryLookupAddress;
    roomsAddress = choice.roomsAddress;
    if (backend.url.empty()) EmbedBackend(dataFolder);
    if (roomsAddress.empty()) EmbedRooms(choice.privateRooms);
}

GameServices::~GameServices() = default;

void GameServices::EmbedBackend(const std::string& dataFolder) {
    Files::Open(dataFolder);
    try {
        backendServer = StartBackend();
        // Reached only once the server exists, so after a failure the URL stays empty.
        backend.url = Concat("http://127.0.0.1:", backendServer->Port());
    } catch (const std::exception& error) {
        Log::Warn("Playing without a backend: ", error.what());
    }
}

void GameServices::EmbedRooms(bool privateRooms) {
    // Port 0 lets the system pick a free port, which keeps a private run off the shared default
    // one.
    const RoomServerOptions options{.port = privateRooms ? 0 : RoomServerOptions::kDefaultPort};
    roomServer = std::make_unique<RoomServer>(options);
    if (roomServer->Start()) {
        roomsAddress = Concat(options.address, ":", roomServer->Port());
    } else if (privateRooms) {
        Log::Warn("Playing without a room service: no port is free");
    } else {
        Log::Info("Using the room service that already runs on this machine");
        // A failed start on the default port is taken to mean that another process serves there,
        // so its address is used.
        roomsAddress = Concat(options.address, ":", options.port);
    }
}

}  // namespace roam::server
