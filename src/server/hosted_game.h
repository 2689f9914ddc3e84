#pragma once

#include "platform/engine.h"
#include "server/game_services.h"

namespace CLI {
class App;
}

namespace roam::server {

/// The scene that a player meets first.
inline constexpr const char* kFirstScene = "splash";

/// Adds the command-line options that say where a game's services are.
void AddServiceOptions(CLI::App& options, ServiceChoice& choice);

/// An engine with the services that it talks to: what build/roam and build/roam-play both start.
class HostedGame {
public:
    /// The services' addresses in `settings` are filled in here.
    HostedGame(const ServiceChoice& choice, const EngineSettings& settings);

    GameServices services;
    Engine engine;
};

}  // namespace roam::server
