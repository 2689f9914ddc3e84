/*
 * Copies a video file into an album under the player's videos folder. SaveVideo runs Copy on a
 * thread of its own, and Copy asks VideosFolder for the root, makes the folder, copies under a
 * temporary name and then renames. File system failures come back in the Result, through the
 * future.
 */
#include "platform/device/gallery.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/device/device.h"
#include "platform/storage/files.h"

namespace roam {
namespace {

namespace fs = std::filesystem;

constexpr char kOwnVideos[] = "Videos";

std::string Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : ".";
}

/// The line XDG_VIDEOS_DIR="$HOME/Videos" of the user's directories file, with $HOME put in.
std::string FromUserDirectories() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path folder = config && *config ? fs::path(config) : fs::path(Home()) / ".config";
    std::ifstream file(folder / "user-dirs.dirs");
    constexpr std::string_view kKey = "XDG_VIDEOS_DIR=";
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with(kKey)) continue;
        std::string value = line.substr(kKey.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // With HOME at /home/user, "$HOME/Clips" becomes "/home/user/Clips". A value that is still
        // relative is passed over, and the search goes on.
        if (value.starts_with("$HOME")) value = Home() + value.substr(5);
        if (value.starts_with('/')) return value;
    }
    return "";
}

// Each name must be a single path component, for a slash or ".." would lead out of the folder it
// is joined to.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

Gallery::Result Copy(const std::string& file, const std::string& album, const std::string& fileName) {
    Gallery::Result result;
    if (!IsPlainName(album) || !IsPlainName(fileName)) {
        result.error = "not a plain file name";
        return result;
    }
    const fs::path folder = fs::path(Gallery::VideosFolder()) / album;
    const fs::path target = folder / fileName;
    // "clip.mp4" grows as ".clip.mp4.part", so a partial copy never bears the final name. Both lie
    // in one folder, so the rename is a single step, which replaces an older file.
    const fs::path partial = folder / ("." + fileName + ".part");
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error) fs::copy_file(file, partial, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(partial, target, error);
    if (error) {
        // A separate code keeps the first failure in `error` for the report.
        std::error_code ignored;
        fs::remove(partial, ignored);
        result.diskFull = error == std::errc::no_space_on_device;
        result.error = error.message();
        return result;
    }
    result.success = true;
    result.path = target.string();
    return result;
}

}  // namespace

std::string Gallery::VideosFolder() {
    if (const char* videos = std::getenv("XDG_VIDEOS_DIR"); videos && *videos == '/') return videos;
    if (!Device::IsRealMachine()) return Files::Path(kOwnVideos);
    if (std::string configured = FromUserDirectories(); !configured.empty()) return configured;
    return (fs::path(Home()) / "Videos").string();
}

std::future<Gallery::Result> Gallery::SaveVideo(const std::string& file, const std::string& album,
                                                const std::string& fileName) {
    // The future's destructor waits for the copy, so dropping the future blocks the caller.
    return std::async(std::launch::async, Copy, file, album, fileName);
}

}  // namespace roam
