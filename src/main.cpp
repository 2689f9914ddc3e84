/*
 * Reads the command line, opens the window, builds the hosted game with the chosen services and
 * runs it until the window's loop ends. A failure that reaches `main` as a standard exception is
 * logged and gives exit code 1.
 */
#include <CLI/CLI.hpp>
#include <random>

#include "core/build_settings.h"
#include "platform/audio/audio.h"
#include "platform/device/large_pages.h"
#include "platform/device/window.h"
#include "platform/log.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "server/hosted_game.h"

int main(int argc, char** argv) {
    roam::UseLargePages();
    using namespace roam;
    EngineSettings settings{.dataFolder = Files::DefaultFolder(), .seed = std::random_device()()};
    server::ServiceChoice services;

    CLI::App options("Roam & Wonder, a dollhouse and town game for young children.");
    options.add_option("--data", settings.dataFolder, "Where progress is saved")
        ->type_name("DIR")
        ->capture_default_str();
    server::AddServiceOptions(options, services);
    options.add_flag("--developer", globalconfig::allowcheats, "Offer the developers' panel");
    options.add_option("--privacy-page", globalconfig::privacyPageAddress, "The privacy policy's web address")
        ->type_name("URL");
    // The macro returns from `main` on a bad option and also after printing the help, so neither
    // opens a window.
    CLI11_PARSE(options, argc, argv);

    try {
        Window window("Roam & Wonder");
        // The inner block lies within the window's lifetime, so that the window can still show the
        // message after the game has been destroyed. Exceptions of other kinds go to the outer
        // handler, which only logs.
        try {
            server::HostedGame game(services, settings);
            Audio::OpenDevice();
            Scenes::Load(server::kFirstScene);
            window.Run(game.engine);
        } catch (const Files::Unavailable& error) {
            // Whoever started it is told in the window, and nothing has been written.
            Log::Error(error.what());
            window.Tell(error.what());
            return 1;
        }
    } catch (const std::exception& error) {
        Log::Error(error.what());
        return 1;
    }
}
