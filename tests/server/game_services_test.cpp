#include "server/game_services.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "support/test_backend.h"

namespace roam::server {
namespace {

TEST(GameServices, TheEmbeddedBackendKnowsItsUsersInTheNextRun) {
    const TempFolder parent;
    const std::string dataFolder = parent.Path() + "/my games";
    std::optional<GameServices> services(std::in_place, ServiceChoice{.privateRooms = true}, dataFolder);
    TestPlayer guest(services->Backend().url);

    services.emplace(ServiceChoice{.privateRooms = true}, dataFolder);
    guest.url = services->Backend().url;
    EXPECT_THAT(guest.Get("/db/configuration/general"), testing::HasSubstr("min_version"));
}

TEST(GameServices, CopiesShareRoomsUnlessScripted) {
    const TempFolder a, b;
    EXPECT_EQ(GameServices({}, a.Path()).RoomsAddress(), GameServices({}, b.Path()).RoomsAddress());
    EXPECT_NE(GameServices({.privateRooms = true}, a.Path()).RoomsAddress(),
              GameServices({.privateRooms = true}, b.Path()).RoomsAddress());
}

TEST(GameServices, OfflineNamesNoServiceButKeepsTheSignIn) {
    const TempFolder folder;
    const GameServices services(
        {.backendUrl = "https://example.org/", .roomsAddress = "example.org:1", .offline = true}, folder.Path());
    EXPECT_EQ(services.Backend().url, "");
    EXPECT_EQ(services.Backend().name, "https://example.org");
    EXPECT_EQ(services.RoomsAddress(), "");
}

TEST(GameServices, ADamagedDatabaseIsSetAside) {
    const TempFolder folder;
    folder.Write("backend.db", std::string(8192, 'x'));
    const GameServices services({.privateRooms = true}, folder.Path());
    EXPECT_EQ(TestPlayer(services.Backend().url).Send("GET", "/db/config/miniA").status, 200);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/backend.db.damaged-1"));
}

}  // namespace
}  // namespace roam::server
