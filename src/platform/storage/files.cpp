#include "platform/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/log.h"

namespace roam {
namespace {

constexpr size_t kMaxNameLength = 200;  // Leaves room for a suffix within the file system's 255.
constexpr mode_t kOwnerOnly = 0600;     // The folder holds the player's session.

struct State {
    std::string folder;
    std::set<std::string, std::less<>> stuck;  // Damaged files that could not be moved, and so must not be replaced.
    int writeCount = 0;
    int failingWrite = 0;
    Files::Fault fault = Files::Fault::DiskFull;
};
State state;

/// An open file that closes itself.
class Descriptor {
public:
    Descriptor(const std::string& path, int flags) : id(open(path.c_str(), flags | O_CLOEXEC, kOwnerOnly)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (id >= 0) close(id);
    }

    const int id;
};

bool Accept(std::string_view name) {
    if (!state.folder.empty() && Files::IsSafeName(name)) return true;
    Log::Error("\"", name, "\" is not a file of the data folder");
    return false;
}

WriteResult Failure(std::string_view name, int code) { return {Concat(name, ": ", std::strerror(code))}; }

// These helpers answer an errno value, 0 for success.
int ReadAll(const std::string& path, std::string& bytes) {
    const Descriptor file(path, O_RDONLY);
    if (file.id < 0) return errno;
    char block[16384];
    while (const ssize_t count = read(file.id, block, sizeof block)) {
        if (count > 0) bytes.append(block, static_cast<size_t>(count));
        if (count < 0 && errno != EINTR) return errno;
    }
    return 0;
}

int WriteAll(const Descriptor& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(file.id, bytes.data(), bytes.size());
        if (count > 0) bytes.remove_prefix(static_cast<size_t>(count));
        if (count < 0 && errno != EINTR) return errno;
    }
    return 0;
}

int WriteAndSync(const std::string& path, std::string_view bytes) {
    const bool failing = ++state.writeCount == state.failingWrite;
    const Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (file.id < 0) return errno;
    if (const int code = WriteAll(file, failing ? bytes.substr(0, bytes.size() / 2) : bytes)) return code;
    if (failing && state.fault == Files::Fault::Killed) std::raise(SIGKILL);
    if (failing) return ENOSPC;
    return fsync(file.id) == 0 ? 0 : errno;
}

/// Whether the file is there and holds just these bytes. Most saves repeat what was saved before, and need not wait
/// for the disk to say so again.
bool Holds(const std::string& path, std::string_view bytes) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    if (static_cast<size_t>(status.st_size) != bytes.size()) return false;
    std::string content;
    return ReadAll(path, content) == 0 && content == bytes;
}

/// A rename survives a power cut only once the folder itself is synced.
void SyncFolder() {
    const Descriptor folder(state.folder, O_RDONLY | O_DIRECTORY);
    if (folder.id >= 0) fsync(folder.id);
}

/// Removes the ".NAME.PID.tmp" files of games that were killed while writing.
void RemoveAbandonedWrites() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(state.folder, error)) {
        const std::vector<std::string> pieces = Split(entry.path().filename().string(), '.');
        if (pieces.size() < 4 || !pieces.front().empty() || pieces.back() != "tmp") continue;
        const std::optional<int> writer = ParseInt(pieces[pieces.size() - 2]);
        if (writer && kill(*writer, 0) != 0 && errno == ESRCH) std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace

void Files::Open(const std::string& folder) {
    state = {};
    state.folder = folder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Log::Warn("Nothing can be saved in ", folder, ": ", error.message());
    RemoveAbandonedWrites();
}

std::string Files::DefaultFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return Concat(data, "/roam-and-wonder");
    const char* home = std::getenv("HOME");
    return Concat(home ? home : ".", "/.local/share/roam-and-wonder");
}

std::string Files::Path(std::string_view name) { return Accept(name) ? Concat(state.folder, "/", name) : ""; }

bool Files::IsSafeName(std::string_view name) {
    const auto safe = [](unsigned char c) { return std::isalnum(c) || (c != 0 && std::strchr("_-.& ", c)); };
    return !name.empty() && name.size() <= kMaxNameLength && name[0] != '.' &&
           std::all_of(name.begin(), name.end(), safe);
}

bool Files::Exists(std::string_view name) { return access(Path(name).c_str(), F_OK) == 0; }

std::vector<std::string> Files::List(std::string_view prefix) {
    std::vector<std::string> names;
    std::error_code error;
    if (state.folder.empty()) return names;
    for (const auto& entry : std::filesystem::directory_iterator(state.folder, error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && IsSafeName(name) && entry.is_regular_file(error))
            names.push_back(std::move(name));
    }
    std::ranges::sort(names);
    return names;
}

ReadStatus Files::Read(std::string_view name, std::string& bytes) {
    std::string content;
    const int code = ReadAll(Path(name), content);
    if (code == ENOENT) return ReadStatus::Missing;
    if (code != 0) {
        SetAside(name);
        return ReadStatus::Damaged;
    }
    if (content.empty()) return ReadStatus::Empty;
    bytes = std::move(content);
    return ReadStatus::Ok;
}

WriteResult Files::Write(std::string_view name, std::string_view bytes) {
    if (!Accept(name)) return Failure(name, EINVAL);
    if (state.stuck.contains(name)) return {Concat(name, ": a damaged file is in the way")};
    if (Holds(Path(name), bytes)) return {};

    // The process id keeps two games that share a folder out of each other's half-written files.
    const std::string temporary = Concat(state.folder, "/.", name, ".", getpid(), ".tmp");
    int code = WriteAndSync(temporary, bytes);
    if (code == 0 && std::rename(temporary.c_str(), Path(name).c_str()) != 0) code = errno;
    if (code != 0) {
        unlink(temporary.c_str());
        return Failure(name, code);
    }
    SyncFolder();
    return {};
}

WriteResult Files::Delete(std::string_view name) {
    if (!Accept(name)) return Failure(name, EINVAL);
    if (unlink(Path(name).c_str()) != 0 && errno != ENOENT) return Failure(name, errno);
    state.stuck.erase(std::string(name));
    SyncFolder();
    return {};
}

namespace {

/// The first NAME.damaged-N that is free.
std::string FreeAsideName(std::string_view name) {
    std::string aside;
    for (int n = 1; aside.empty() || Files::Exists(aside); ++n) aside = Concat(name, ".damaged-", n);
    return aside;
}

}  // namespace

WriteResult Files::CopyAside(std::string_view name) {
    std::string bytes;
    if (const ReadStatus status = Read(name, bytes); status != ReadStatus::Ok && status != ReadStatus::Empty) {
        return {Concat(name, ": there is nothing to keep")};
    }
    const std::string aside = FreeAsideName(name);
    const WriteResult result = Write(aside, bytes);
    if (result) Log::Warn(name, " was only partly understood, and is kept as it was as ", Path(aside));
    return result;
}

void Files::SetAside(std::string_view name) {
    if (!Exists(name)) return;
    const std::string path = Path(name);
    const std::string aside = Path(FreeAsideName(name));

    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        Log::Warn(name, " cannot be read and was set aside as ", aside);
    } else {
        state.stuck.emplace(name);
        Log::Warn(name, " can be neither read nor set aside, and will be left as it is");
    }
}

void Files::FailWrite(int nth, Fault fault) {
    state.failingWrite = nth > 0 ? state.writeCount + nth : 0;
    state.fault = fault;
}

int Files::WriteCount() { return state.writeCount; }

}  // namespace roam
