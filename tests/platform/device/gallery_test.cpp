#include "platform/device/gallery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/storage/files.h"
#include "support/temp_folder.h"

namespace roam {
namespace {

namespace fs = std::filesystem;

/// Sets a variable of the environment for the scope, or unsets it with nullopt.
class Setting {
public:
    Setting(const char* name, const std::optional<std::string>& value) : name(name) {
        if (const char* old = std::getenv(name)) before = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~Setting() {
        if (before) {
            setenv(name, before->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    std::optional<std::string> before;
};

TEST(Gallery, AGameWithoutAWindowSavesIntoItsOwnDataFolderAndNothingIntoTheUsers) {
    const TempFolder home, data, movie;
    const Setting noVideos("XDG_VIDEOS_DIR", std::nullopt), noConfig("XDG_CONFIG_HOME", std::nullopt),
        ownHome("HOME", home.Path());
    // The user's own directories name a videos folder, as a desktop's do.
    home.Write(".config/user-dirs.dirs", "XDG_VIDEOS_DIR=\"$HOME/Films\"\n");
    Files::Open(data.Path());
    movie.Write("take.mp4", "a movie");

    const Gallery::Result saved = Gallery::SaveVideo(movie.Path() + "/take.mp4", "Roam & Wonder", "take.mp4").get();
    ASSERT_TRUE(saved.success) << saved.error;
    EXPECT_TRUE(fs::exists(fs::path(data.Path()) / "Videos" / "Roam & Wonder" / "take.mp4"));
    EXPECT_TRUE(saved.path.starts_with(data.Path())) << saved.path;
    int inHome = 0;
    for (const auto& entry : fs::recursive_directory_iterator(home.Path())) inHome += entry.exists();
    EXPECT_EQ(inHome, 2) << "the user's own folders hold only the directories file";

    // A folder named for the run is the one it saves into.
    const Setting given("XDG_VIDEOS_DIR", movie.Path() + "/given");
    EXPECT_EQ(Gallery::VideosFolder(), movie.Path() + "/given");
}

}  // namespace
}  // namespace roam
