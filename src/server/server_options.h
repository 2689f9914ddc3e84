#pragma once

#include <optional>
#include <string>

#include "server/backend/backend_server.h"
#include "server/rooms/room_server.h"

namespace CLI {
class App;
}

namespace roam::server {

/// What roam-server is asked to do: serve, or carry out one of the operator's commands.
struct ServerCommand {
    static constexpr int kDefaultBackendPort = 47800;

    BackendServerOptions backend{.listen = {.port = kDefaultBackendPort}, .databaseUrl = "sqlite3://roam-server.db"};
    RoomServerOptions rooms;
    std::optional<Operation> operation;  ///< The operator's command, in place of serving.
    std::string path;
    std::string value;
};

/// Adds roam-server's options and operator commands, which fill in `command` as they are parsed.
void AddServerCommandLine(CLI::App& app, ServerCommand& command);

}  // namespace roam::server
