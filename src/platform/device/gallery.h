#pragma once

#include <future>
#include <string>

namespace roam {

/// Where the player keeps videos: on a desktop, the videos folder of the user's directories.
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
    /// XDG_VIDEOS_DIR from the environment or the user's directories file, else ~/Videos.
    static std::string VideosFolder();
    /// Copies a video into the album, a folder of the videos folder, on a thread of its own. The file is left where it
    /// is. A name that is not a plain file name is refused.
    static std::future<Result> SaveVideo(const std::string& file, const std::string& album,
                                         const std::string& fileName);
};

}  // namespace roam
