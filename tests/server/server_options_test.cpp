/*
 * Parses command lines with the server's own options and checks the defaults, the accepted
 * ceilings and the refusals.
 */
#include "server/server_options.h"

#include <gmock/gmock.h>

#include <CLI/CLI.hpp>

namespace roam::server {
namespace {

ServerCommand Parse(const std::string& arguments) {
    ServerCommand command;
    CLI::App app;
    AddServerCommandLine(app, command);
    // The false says that the text has no program name in front, so its first word is already an
    // option.
    app.parse(arguments, false);
    return command;
}

TEST(ServerOptions, TheRoomServiceTakesItsCeilingsFromTheCommandLine) {
    const ServerCommand defaults = Parse("");
    EXPECT_EQ(defaults.rooms.maxConnections, 2048);
    EXPECT_EQ(defaults.rooms.maxConnectionsPerAddress, 32);
    EXPECT_FALSE(defaults.operation);

    const ServerCommand chosen = Parse("--rooms-connections 4095 --rooms-connections-per-address 1 --rooms-port 0");
    EXPECT_EQ(chosen.rooms.maxConnections, 4095);
    EXPECT_EQ(chosen.rooms.maxConnectionsPerAddress, 1);
    EXPECT_EQ(chosen.rooms.port, 0);

    // 0 and 4096 lie just outside the range, as 4095 is accepted above. The others are no whole
    // number, are negative or lack their value.
    for (const char* wrong : {"--rooms-connections 0", "--rooms-connections 4096", "--rooms-connections many",
                              "--rooms-connections-per-address -1", "--rooms-connections-per-address 2.5",
                              "--rooms-connections-per-address"}) {
        EXPECT_THROW(Parse(wrong), CLI::ParseError) << wrong;
    }
}

}  // namespace
}  // namespace roam::server
