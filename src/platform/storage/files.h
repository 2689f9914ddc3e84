#pragma once

#include <functional>
#include <stdexcept>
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
    /// Why the game cannot use its data folder: another copy of it has the folder, or what a game that died left half
    /// saved there could not be put back. Nothing in the folder has been changed.
    class Unavailable : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// Chooses the data folder, creates it when missing, and holds it for this process until another is opened or the
    /// process ends, however it ends. Then it finishes what a game that died left unfinished. Throws `Unavailable`.
    /// Called by the engine.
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
    /// Where to write a file that is made bit by bit, too large to hold whole (a recording). What a game that died
    /// left there goes at the next start, unless `KeepPartial` put it in its place as `name`. Empty for a bad name.
    static std::string PartialPath(std::string_view name);
    static WriteResult KeepPartial(std::string_view name);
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

    /// While one lives, the first write or removal of each file first notes what the file held, and each write notes
    /// what it leaves there. Should the game die before the outermost one ends, the next `Open` puts every noted file
    /// back that still holds what the scope left in it, so that an action that changes several files (coins and the
    /// thing they bought) is kept whole or not at all. Should a write fail, the files go back at once, every later
    /// write of the scope is refused, and when it ends what `Beside` keeps in memory goes back too: the action has not
    /// happened, and can be tried again. Main thread only; they nest, and the outermost one decides.
    class Together {
    public:
        Together();
        Together(const Together&) = delete;
        Together& operator=(const Together&) = delete;
        ~Together();

        /// False once a write of the scope has failed: what the action does beyond its files should not happen.
        bool Kept() const;
    };

    /// State in memory that belongs with files of the folder (a player's record and its file). As an outermost
    /// `Together` begins, `remember` is asked how to put the state back as it is; should the scope fail, that is done
    /// as it ends. Lives as long as its state.
    class Beside {
    public:
        using Restore = std::function<void()>;
        explicit Beside(std::function<Restore()> remember);
        Beside(const Beside&) = delete;
        Beside& operator=(const Beside&) = delete;
        ~Beside();

    private:
        friend class Together;
        std::function<Restore()> remember;
    };

    /// How many actions could not be kept since the last call, so that the player can be told.
    static int TakeUnkeptCount();
};

}  // namespace roam
