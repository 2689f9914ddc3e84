/*
 * Ties the command-line options to a ServiceChoice, starts the services it asks for and gives
 * their addresses to the engine. The options must be parsed before a HostedGame is built, because
 * its constructor reads the choice at once.
 */
#include "server/hosted_game.h"

#include <CLI/CLI.hpp>

namespace roam::server {
namespace {

EngineSettings WithServices(EngineSettings settings, const GameServices& services, const ServiceChoice& choice) {
    // The next assignment replaces the whole backend settings, so the caller's own choice here is
    // saved and put back.
    const bool waitForReplies = settings.backend.waitForReplies;
    settings.backend = services.Backend();
    settings.backend.waitForReplies = waitForReplies;
    settings.roomsAddress = services.RoomsAddress();
    settings.roomsRegion = choice.roomsRegion;
    return settings;
}

}  // namespace

// The parser keeps references to the fields of `choice` and fills them while parsing, so `choice`
// must live at least that long.
void AddServiceOptions(CLI::App& options, ServiceChoice& choice) {
    options.add_option("--backend", choice.backendUrl, "A backend to use instead of the game's own")->type_name("URL");
    options.add_option("--backend-certificate", choice.backendCertificate, "A PEM certificate to trust for it")
        ->check(CLI::ExistingFile);
    options.add_option("--rooms", choice.roomsAddress, "A room service to use instead of the game's own")
        ->type_name("HOST:PORT");
    options.add_option("--rooms-region", choice.roomsRegion, "The room service's region nearest to the player")
        ->type_name("CODE");
    options.add_option("--country-lookup", choice.countryLookupAddress, "A service that tells the player's country")
        ->type_name("URL");
    options.add_flag("--offline", choice.offline, "Play without any service");
}

// Members are built in the order of their declaration, so the services have their addresses before
// the engine's settings are made. They are destroyed in reverse, the engine first.
HostedGame::HostedGame(const ServiceChoice& choice, const EngineSettings& settings)
    : services(choice, settings.dataFolder), engine(WithServices(settings, services, choice)) {}

}  // namespace roam::server
