/*
 * Starts the game's services on temporary folders and checks where the database goes, what
 * outlives a restart and which addresses are given out. Where a backend runs, a TestPlayer asks it
 * over HTTP to show that it really serves.
 */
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

    // emplace destroys the first run before it builds the second, so the two never hold the
    // database at once. The guest keeps its old session and takes only the new address.
    services.emplace(ServiceChoice{.privateRooms = true}, dataFolder);
    guest.url = services->Backend().url;
    EXPECT_THAT(guest.Get("/db/configuration/general"), testing::HasSubstr("min_version"));
}

TEST(GameServices, TheDatabaseLiesInTheDataFolderWhateverItsName) {
    // Characters that mean something in SQL, connection settings or URLs, and here must stay plain
    // parts of a folder's name.
    for (const char* name : {"a \"b", "q'x", "a b=c timeout=1", "\u00e9t\u00e9 \u2603", "p%20q?x#y"}) {
        const TempFolder parent;
        const std::string dataFolder = parent.Path() + "/" + name;
        {
            const GameServices services({.privateRooms = true}, dataFolder);
            EXPECT_EQ(TestPlayer(services.Backend().url).Send("GET", "/db/config/miniA").status, 200) << name;
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(dataFolder + "/backend.db")) << name;
        std::vector<std::string> beside;
        for (const auto& entry : std::filesystem::directory_iterator(parent.Path())) {
            beside.push_back(entry.path().filename().string());
        }
        // A name cut or unescaped on the way would leave another entry beside the folder.
        EXPECT_THAT(beside, testing::ElementsAre(name));
    }
}

TEST(GameServices, CopiesShareRoomsUnlessScripted) {
    const TempFolder a, b;
    // Both temporaries live until the comparison is done, so two copies run at the same time.
    EXPECT_EQ(GameServices({}, a.Path()).RoomsAddress(), GameServices({}, b.Path()).RoomsAddress());
    EXPECT_NE(GameServices({.privateRooms = true}, a.Path()).RoomsAddress(),
              GameServices({.privateRooms = true}, b.Path()).RoomsAddress());
}

TEST(GameServices, OfflineNamesNoServiceButKeepsTheSignIn) {
    const TempFolder folder;
    const GameServices services(
        {.backendUrl = "https://example.org/", .roomsAddress = "example.org:1", .offline = true}, folder.Path());
    EXPECT_EQ(services.Backend().url, "");
    // The name loses the closing slash of the URL.
    EXPECT_EQ(services.Backend().name, "https://example.org");
    EXPECT_EQ(services.RoomsAddress(), "");
}

TEST(GameServices, ADamagedDatabaseIsSetAside) {
    const TempFolder folder;
    // 8192 bytes that are no database, in place before the services start.
    folder.Write("backend.db", std::string(8192, 'x'));
    const GameServices services({.privateRooms = true}, folder.Path());
    EXPECT_EQ(TestPlayer(services.Backend().url).Send("GET", "/db/config/miniA").status, 200);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/backend.db.damaged-1"));
}

}  // namespace
}  // namespace roam::server
