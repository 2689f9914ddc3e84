#pragma once

#include <future>
#include <string>

namespace roam {

/// Where the player keeps videos: on a desktop, the videos folder of the user's directories. A game without a window,
/// such as the scripted player, keeps them in its own data folder instead, unless it is given XDG_VIDEOS_DIR: a tool
/// writes nothing outside the folders that it is given.
class Gallery {
public:
    struct Result {
        bool success = false;
        std::string path;   ///< Of the copy, when it was made.
        std::string error;  ///< Why not, for the log.
        bool diskFull = false;
    };

    /// A desktop asks nobody before a file is written into the user's own folder.
    static bool HasWritePermission() { return true; }
    /// XDG_VIDEOS_DIR from the environment; else, in a window, that of the user's directories file or ~/Videos, and
    /// without one "Videos" in the data folder.
    static std::string VideosFolder();
    /// Copies a video into the album, a folder of the videos folder, on a thread of its own. The file is left where it
    /// is. A name that is not a plain file name is refused.
    static std::future<Result> SaveVideo(const std::string& file, const std::string& album,
                                         const std::string& fileName);
};

}  // namespace roam
