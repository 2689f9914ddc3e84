#include "platform/storage/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ranges>
#include <set>
#include <utility>

#include "platform/log.h"

namespace roam {
namespace {

constexpr size_t kMaxNameLength = 200;  // Leaves room for a suffix within the file system's 255.
constexpr mode_t kOwnerOnly = 0600;     // The folder holds the player's session.

/// What a `Together` scope knows of one file that it changed.
struct Noted {
    std::string name;
    std::optional<std::string> before;  // What the file held; none when it was not there.
    std::vector<std::string> after;     // The checksums of what the scope wrote to it; kAbsent for its removal.
};

struct State {
    std::string folder;
    std::set<std::string, std::less<>> stuck;  // Damaged files that could not be moved, and so must not be replaced.
    int writeCount = 0;
    int failingWrite = 0;
    Files::Fault fault = Files::Fault::DiskFull;
    int together = 0;             // Open `Together` scopes.
    bool scopeFailed = false;     // A write of the open scope failed: the rest of its writes are refused.
    bool putBackPending = false;  // A failed scope's files could not all be put back yet; its journal stays.
    int unkept = 0;               // Actions that could not be kept, not yet told.
    std::vector<Noted> noted;
    // How to undo the open scope in memory.
    std::vector<std::pair<const Files::Beside*, Files::Beside::Restore>> memory;
};
State state;

/// The folder that this process holds, by a lock on a file in it that the system lets go when the process ends.
struct Hold {
    std::string folder;
    int descriptor = -1;
};
Hold hold;

std::vector<const Files::Beside*>& Besides() {
    static std::vector<const Files::Beside*> besides;
    return besides;
}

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

// The journal of a `Together` scope, ".undo", holds what each file that the scope changed held before it, and what the
// scope wrote there:
//     roam journal 1
//     file NAME SIZE AFTER SUM     followed by the SIZE bytes that the file held and a line break; SIZE is "-" for a
//                                  file that was not there, and then no bytes follow
//     end COUNT                    the number of files above
// AFTER lists the checksums of what the scope wrote, joined by commas, "-" for the file's removal; SUM is the checksum
// of "NAME SIZE AFTER", a line break and the bytes. The journal is replaced whole each time it changes, so that a game
// that dies leaves it whole; one that is not whole was damaged by something else, and nothing is taken from it.
// Only one game at a time holds the folder, so a journal found by the one that takes the folder is a dead game's.
constexpr std::string_view kJournal = ".undo";
constexpr std::string_view kJournalHeader = "roam journal 1";
constexpr std::string_view kAbsent = "-";
constexpr std::string_view kLockFile = ".lock";

std::string JournalPath() { return Concat(state.folder, "/", kJournal); }

/// 64-bit FNV-1a, written as 16 hexadecimal digits.
std::string Checksum(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ULL;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string EntryHead(const Noted& noted) {
    std::string after;
    for (const std::string& sum : noted.after) after += (after.empty() ? "" : ",") + sum;
    return Concat(noted.name, " ", noted.before ? std::to_string(noted.before->size()) : std::string(kAbsent), " ",
                  after);
}

std::string EncodeJournal(const std::vector<Noted>& files) {
    std::string journal = Concat(kJournalHeader, "\n");
    for (const Noted& noted : files) {
        const std::string head = EntryHead(noted);
        const std::string_view bytes = noted.before ? std::string_view(*noted.before) : std::string_view();
        journal += Concat("file ", head, " ", Checksum(Concat(head, "\n", bytes)), "\n");
        if (noted.before) journal += Concat(bytes, "\n");
    }
    return journal + Concat("end ", files.size(), "\n");
}

bool IsChecksum(std::string_view text) {
    return text.size() == 16 &&
           std::ranges::all_of(text, [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

/// The files of a journal, or none when any part of it is not as it was written.
std::optional<std::vector<Noted>> DecodeJournal(std::string_view rest) {
    const auto line = [&rest]() -> std::optional<std::string_view> {
        const size_t end = rest.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view text = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        return text;
    };
    if (line() != kJournalHeader) return std::nullopt;
    std::vector<Noted> files;
    while (const std::optional<std::string_view> head = line()) {
        const std::vector<std::string> words = Split(*head, ' ');
        if (words.size() == 2 && words[0] == "end") {
            if (ParseInt(words[1]) != static_cast<int>(files.size()) || !rest.empty()) return std::nullopt;
            return files;
        }
        if (words.size() != 5 || words[0] != "file" || !Files::IsSafeName(words[1])) return std::nullopt;
        Noted noted{.name = words[1]};
        if (words[2] != kAbsent) {
            const std::optional<int> size = ParseInt(words[2]);
            if (!size || *size < 0 || rest.size() <= static_cast<size_t>(*size) || rest[*size] != '\n')
                return std::nullopt;
            noted.before.emplace(rest.substr(0, *size));
            rest.remove_prefix(*size + 1);
        }
        noted.after = Split(words[3], ',');
        if (!std::ranges::all_of(noted.after, [](const std::string& sum) { return sum == kAbsent || IsChecksum(sum); }))
            return std::nullopt;
        const std::string_view bytes = noted.before ? std::string_view(*noted.before) : std::string_view();
        if (words[4] != Checksum(Concat(EntryHead(noted), "\n", bytes))) return std::nullopt;
        files.push_back(std::move(noted));
    }
    return std::nullopt;  // It ends before its last line.
}

int WriteJournal() { return Replace(JournalPath(), TemporaryPath(kJournal.substr(1)), EncodeJournal(state.noted)); }

int RemoveJournal() {
    if (unlink(JournalPath().c_str()) != 0 && errno != ENOENT) return errno;
    SyncFolder();
    return 0;
}

/// Notes, before a write or removal of a file in a scope, what the file holds and what it is to hold. A file that
/// cannot be read has nothing worth keeping. Answers an errno value, 0 for success.
int NoteChange(std::string_view name, std::string_view after) {
    if (state.together == 0) return 0;
    auto noted = std::ranges::find(state.noted, name, &Noted::name);
    if (noted == state.noted.end()) {
        std::string bytes;
        const int code = ReadAll(Files::Path(name), bytes);
        if (code != 0 && code != ENOENT) return 0;
        state.noted.push_back({std::string(name), code == ENOENT ? std::nullopt : std::optional(std::move(bytes)), {}});
        noted = state.noted.end() - 1;
    }
    if (std::ranges::find(noted->after, after) != noted->after.end()) return 0;
    noted->after.emplace_back(after);
    const int written = WriteJournal();
    if (written == 0) return 0;
    // The file is not changed either. What the journal on disk still says is true.
    noted->after.pop_back();
    if (noted->after.empty()) state.noted.erase(noted);
    return written;
}

/// Puts back what a file held, in one step. Answers an errno value, 0 for success.
int PutBack(const Noted& noted) {
    const std::string path = Files::Path(noted.name);
    if (noted.before) return Replace(path, TemporaryPath(noted.name), *noted.before);
    if (unlink(path.c_str()) != 0 && errno != ENOENT) return errno;
    SyncFolder();
    return 0;
}

/// Puts back the files that a failed scope changed, the last first. Until that is done its journal stays, so that
/// should the game die meanwhile, the next start finishes it. Answers whether it is done.
bool PutBackFailedScope() {
    while (!state.noted.empty()) {
        if (const int code = PutBack(state.noted.back())) {
            if (!std::exchange(state.putBackPending, true))
                Log::Warn("An action could not be undone at once (", std::strerror(code),
                          "); it will be at the next save");
            return false;
        }
        state.noted.pop_back();
    }
    state.putBackPending = RemoveJournal() != 0;
    return !state.putBackPending;
}

/// A write of the open scope failed: the scope's files go back as they were, and the rest of its writes are refused.
void FailScope() {
    if (state.together == 0 || std::exchange(state.scopeFailed, true)) return;
    Log::Warn("An action could not be saved whole, and is undone");
    PutBackFailedScope();
}

/// Why a write cannot be made now, if it cannot: its scope has failed, or a failed scope is not put back yet.
std::optional<WriteResult> Refusal(std::string_view name) {
    if (state.putBackPending && !PutBackFailedScope()) return WriteResult{Concat(name, ": an action is being undone")};
    if (state.together > 0 && state.scopeFailed) return WriteResult{Concat(name, ": its action could not be kept")};
    return std::nullopt;
}

/// The checksum of what a file holds, kAbsent when it is not there; none when it cannot be read.
std::optional<std::string> ChecksumOfFile(const std::string& path) {
    std::string bytes;
    const int code = ReadAll(path, bytes);
    if (code == ENOENT) return std::string(kAbsent);
    if (code != 0) return std::nullopt;
    return Checksum(bytes);
}

std::string Unfinished(std::string_view why) {
    return Concat("What the game was saving when it stopped could not be put back in ", state.folder, " (", why,
                  "). Nothing more has been changed there. Make room on the disk, or let the folder be written, and "
                  "start the game again.");
}

/// Moves a journal that cannot be trusted, or anything else by a journal's name, out of the way, where it can be seen.
void SetJournalAside(const std::filesystem::path& journal, std::string_view why) {
    std::string aside;
    for (int n = 1; aside.empty() || std::filesystem::exists(Files::Path(aside)); ++n)
        aside = Concat("journal.damaged-", n);
    std::error_code error;
    std::filesystem::rename(journal, Files::Path(aside), error);
    if (error)
        throw Files::Unavailable(
            Unfinished(Concat(journal.filename().string(), " cannot be moved: ", error.message())));
    Log::Warn(journal.filename().string(), " ", why, "; nothing was put back from it, and it is kept as ",
              Files::Path(aside));
    SyncFolder();
}

/// Puts back the files of the journal that a game left when it died inside a `Together` scope: each that still holds
/// what that game wrote there. Throws `Unavailable` when that cannot be done, and leaves the journal for the next
/// start.
void FinishDeadGamesSave() {
    const std::filesystem::path journal = JournalPath();
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(journal, error))) return;
    std::string text;
    std::optional<std::vector<Noted>> files;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(journal, error)) &&
        ReadAll(journal.string(), text) == 0)
        files = DecodeJournal(text);
    if (!files) return SetJournalAside(journal, "is damaged or incomplete");

    int restored = 0;
    for (const Noted& noted : *files) {
        const std::optional<std::string> now = ChecksumOfFile(Files::Path(noted.name));
        if (!now) throw Files::Unavailable(Unfinished(Concat(noted.name, " cannot be read")));
        const std::string before = noted.before ? Checksum(*noted.before) : std::string(kAbsent);
        if (*now == before) continue;
        if (std::ranges::find(noted.after, *now) == noted.after.end()) {
            Log::Warn(noted.name, " was saved again after the game stopped, and is kept as it is");
            continue;
        }
        if (const int code = PutBack(noted))
            throw Files::Unavailable(Unfinished(Concat(noted.name, ": ", std::strerror(code))));
        ++restored;
    }
    if (const int code = RemoveJournal())
        throw Files::Unavailable(Unfinished(Concat(kJournal, ": ", std::strerror(code))));
    Log::Warn("The game stopped in the middle of a save; ", restored, " files are back as they were before it");
}

/// Sets aside what older versions of the game, or other hands, left under a journal's name: ".undo.N" files, which
/// cannot be checked.
void SetAsideStrayJournals() {
    std::error_code error;
    std::vector<std::filesystem::path> strays;
    for (const auto& entry : std::filesystem::directory_iterator(state.folder, error)) {
        if (entry.path().filename().string().starts_with(Concat(kJournal, "."))) strays.push_back(entry.path());
    }
    for (const std::filesystem::path& stray : strays) SetJournalAside(stray, "cannot be checked");
}

/// Removes the ".NAME.PID.tmp" files of games that were stopped while writing. Only this process writes here now.
void RemoveAbandonedWrites() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(state.folder, error)) {
        const std::vector<std::string> pieces = Split(entry.path().filename().string(), '.');
        if (pieces.size() < 4 || !pieces.front().empty() || pieces.back() != "tmp") continue;
        if (ParseInt(pieces[pieces.size() - 2])) std::filesystem::remove(entry.path(), error);
    }
}

/// Takes the folder for this process. A folder that cannot hold the lock cannot be written either, and the game plays
/// on without saving.
void HoldFolder(const std::string& folder) {
    const std::string path = Concat(folder, "/", kLockFile);
    if (hold.folder == folder && hold.descriptor >= 0) {
        // Still the folder's own lock, unless somebody removed the folder meanwhile.
        struct stat held {
        }, named{};
        if (fstat(hold.descriptor, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev)
            return;
    }
    if (hold.descriptor >= 0) close(hold.descriptor);
    hold = {};
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnly);
    if (descriptor < 0) return Log::Warn("The data folder ", folder, " cannot be held: ", std::strerror(errno));
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        close(descriptor);
        if (code == EWOULDBLOCK) {
            throw Files::Unavailable(Concat("Another copy of the game is playing with the data folder ", folder,
                                            ".\nClose it first, or give this one a folder of its own with --data."));
        }
        return Log::Warn("The data folder ", folder, " cannot be held: ", std::strerror(code));
    }
    hold = {folder, descriptor};
}

}  // namespace

void Files::Open(const std::string& folder) {
    state = {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Log::Warn("Nothing can be saved in ", folder, ": ", error.message());
    HoldFolder(folder);
    state.folder = folder;
    try {
        RemoveAbandonedWrites();
        SetAsideStrayJournals();
        FinishDeadGamesSave();
    } catch (const Unavailable&) {
        state.folder.clear();  // Nothing is written over what is still to be put back.
        throw;
    }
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
    if (std::optional<WriteResult> refused = Refusal(name)) return *refused;
    if (state.stuck.contains(name)) {
        FailScope();
        return {Concat(name, ": a damaged file is in the way")};
    }
    if (Holds(Path(name), bytes)) return {};

    int code = NoteChange(name, Checksum(bytes));
    if (code == 0) code = Replace(Path(name), TemporaryPath(name), bytes);
    if (code == 0) return {};
    FailScope();
    return Failure(name, code);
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
    if (std::optional<WriteResult> refused = Refusal(name)) return *refused;
    if (!Exists(name)) return {};
    int code = NoteChange(name, kAbsent);
    if (code == 0 && unlink(Path(name).c_str()) != 0 && errno != ENOENT) code = errno;
    if (code != 0) {
        FailScope();
        return Failure(name, code);
    }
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

Files::Together::Together() {
    if (state.together++ > 0) return;
    for (const Beside* beside : Besides()) state.memory.emplace_back(beside, beside->remember());
}

Files::Together::~Together() {
    if (--state.together > 0) return;
    std::vector<std::pair<const Beside*, Beside::Restore>> memory = std::exchange(state.memory, {});
    if (std::exchange(state.scopeFailed, false)) {
        for (auto& [beside, restore] : memory | std::views::reverse) {
            if (restore && std::ranges::find(Besides(), beside) != Besides().end()) restore();
        }
        ++state.unkept;
        return;
    }
    if (state.noted.empty()) return;
    state.noted.clear();
    RemoveJournal();
}

bool Files::Together::Kept() const { return !state.scopeFailed; }

Files::Beside::Beside(std::function<Restore()> remember) : remember(std::move(remember)) { Besides().push_back(this); }

Files::Beside::~Beside() { std::erase(Besides(), this); }

int Files::TakeUnkeptCount() { return std::exchange(state.unkept, 0); }

}  // namespace roam
