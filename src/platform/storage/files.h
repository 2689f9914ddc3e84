#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace roam {

/// What came of reading a saved file.
enum class ReadStatus {
    Ok,
    Missing,
    Empty,    ///< The file exists and holds nothing.
    Damaged,  ///< It could not be read or understood, and has been set aside.
};

/// What came of a write. True when the new content is safely on disk; otherwise the previous file is still whole.
struct WriteResult {
    std::string error;  ///< Why it failed; empty on success.

    explicit operator bool() const { return error.empty(); }
};

/// The files of the player's data folder. A name is a plain file name: one that could reach outside the folder is
/// refused. Most game code wants `Records` or `Preferences`, which are built on this.
class Files {
public:
    /// Chooses the data folder and creates it when missing. Called by the engine.
    static void Open(const std::string& folder);
    /// "roam-and-wonder" under XDG_DATA_HOME.
    static std::string DefaultFolder();

    /// The full path of a file, for log lines and for libraries that open files themselves.
    static std::string Path(std::string_view name);
    /// Letters, digits, spaces and "_-.&", not starting with a dot.
    static bool IsSafeName(std::string_view name);

    static bool Exists(std::string_view name);
    /// The names of the folder's files that begin with `prefix`, in order.
    static std::vector<std::string> List(std::string_view prefix);
    /// Reads a whole file. `bytes` changes only when the answer is `Ok`.
    static ReadStatus Read(std::string_view name, std::string& bytes);
    /// Replaces a file in one step: a crash or a full disk leaves either the old content or the new. A file that holds
    /// these bytes already is left as it is, and the write is not counted.
    static WriteResult Write(std::string_view name, std::string_view bytes);
    /// Removes a file; a missing one is no failure.
    static WriteResult Delete(std::string_view name);
    /// Renames a file that cannot be understood to NAME.damaged-N, so that the next save does not destroy it.
    static void SetAside(std::string_view name);
    /// Keeps a copy of a file that was only partly understood, as NAME.damaged-N beside it, before its caller rewrites
    /// it with the part that was.
    static WriteResult CopyAside(std::string_view name);

    /// How a write goes wrong in a test: both strike when half of the bytes are out.
    enum class Fault { DiskFull, Killed };
    /// For tests: makes the `nth` write from now (1 is the next) go wrong. 0 calls it off.
    static void FailWrite(int nth, Fault fault = Fault::DiskFull);
    /// Writes attempted since `Open`, so that a test can fail each in turn.
    static int WriteCount();
};

}  // namespace roam
