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
    int together = 0;  // Open `Together` scopes.
    // What the files that the scopes changed held before; none for a file that was not there.
    std::vector<std::pair<std::string, std::optional<std::string>>> before;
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

/// Where a file is written before it is renamed into place. The process id keeps two games that share a folder out of
/// each other's half-written files; the next start removes those of a game that died.
std::string TemporaryPath(std::string_view name) { return Concat(state.folder, "/.", name, ".", getpid(), ".tmp"); }

/// Puts bytes in place of a file's content in one step; answers an errno value, 0 for success.
int Replace(const std::string& path, const std::string& temporary, std::string_view bytes) {
    int code = WriteAndSync(temporary, bytes);
    if (code == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) code = errno;
    if (code != 0) {
        unlink(temporary.c_str());
        return code;
    }
    SyncFolder();
    return 0;
}

// The undo journal of a `Together` scope is ".undo.PID": lines "keep NAME SIZE" followed by the file's SIZE bytes, or
// "drop NAME" for a file that was not there. It is replaced whole each time it grows, so it is never half-written.
constexpr std::string_view kJournalPrefix = ".undo.";

std::string JournalPath(int writer) { return Concat(state.folder, "/", kJournalPrefix, writer); }

std::string EncodeJournal() {
    std::string journal;
    for (const auto& [name, bytes] : state.before) {
        journal += bytes ? Concat("keep ", name, " ", bytes->size(), "\n", *bytes, "\n") : Concat("drop ", name, "\n");
    }
    return journal;
}

/// Notes what a file holds before the scope first changes it. A file that cannot be read has nothing worth keeping.
int RememberBefore(std::string_view name) {
    if (state.together == 0 ||
        std::ranges::any_of(state.before, [&](const auto& noted) { return noted.first == name; }))
        return 0;
    std::string bytes;
    const int code = ReadAll(Files::Path(name), bytes);
    if (code != 0 && code != ENOENT) return 0;
    state.before.emplace_back(name, code == ENOENT ? std::nullopt : std::optional(std::move(bytes)));
    const int written =
        Replace(JournalPath(getpid()), TemporaryPath(Concat(kJournalPrefix.substr(1), getpid())), EncodeJournal());
    if (written != 0) state.before.pop_back();  // The file is not written either, and its next write tries again.
    return written;
}

/// Puts back the files of one journal, which a game left when it died inside a `Together` scope.
void Undo(const std::filesystem::path& journal) {
    std::string text;
    if (ReadAll(journal.string(), text) != 0) return;
    std::string_view rest = text;
    int restored = 0;
    for (size_t end; (end = rest.find('\n')) != std::string_view::npos; ++restored) {
        const std::vector<std::string> words = Split(rest.substr(0, end), ' ');
        rest.remove_prefix(end + 1);
        if (words.size() < 2 || !Files::IsSafeName(words[1])) break;
        const std::string path = Files::Path(words[1]);
        if (words[0] == "drop" && words.size() == 2) {
            unlink(path.c_str());
            continue;
        }
        const int size = words[0] == "keep" && words.size() == 3 ? ParseInt(words[2]).value_or(-1) : -1;
        if (size < 0 || static_cast<size_t>(size) >= rest.size()) break;
        if (Replace(path, TemporaryPath(words[1]), rest.substr(0, static_cast<size_t>(size))) != 0) {
            return Log::Warn("An unfinished save could not be undone; ", journal.string(), " waits for the next start");
        }
        rest.remove_prefix(static_cast<size_t>(size) + 1);
    }
    Log::Warn("The game stopped in the middle of a save; ", restored, " files are back as they were before it");
    std::error_code error;
    std::filesystem::remove(journal, error);
    SyncFolder();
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

/// Undoes the `Together` scopes of games that died inside one.
void UndoUnfinishedSaves() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(state.folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kJournalPrefix)) continue;
        const std::optional<int> writer = ParseInt(std::string_view(name).substr(kJournalPrefix.size()));
        if (writer && kill(*writer, 0) != 0 && errno == ESRCH) Undo(entry.path());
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
    UndoUnfinishedSaves();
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

    if (const int code = RememberBefore(name)) return Failure(name, code);
    if (const int code = Replace(Path(name), TemporaryPath(name), bytes)) return Failure(name, code);
    return {};
}

std::string Files::PartialPath(std::string_view name) { return Accept(name) ? TemporaryPath(name) : ""; }

WriteResult Files::KeepPartial(std::string_view name) {
    if (!Accept(name)) return Failure(name, EINVAL);
    if (std::rename(TemporaryPath(name).c_str(), Path(name).c_str()) != 0) return Failure(name, errno);
    SyncFolder();
    return {};
}

WriteResult Files::Delete(std::string_view name) {
    if (!Accept(name)) return Failure(name, EINVAL);
    if (!Exists(name)) return {};
    if (const int code = RememberBefore(name)) return Failure(name, code);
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

Files::Together::Together() { ++state.together; }

Files::Together::~Together() {
    if (--state.together > 0 || state.before.empty()) return;
    state.before.clear();
    unlink(JournalPath(getpid()).c_str());
    SyncFolder();
}

}  // namespace roam
