#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/text.h"

namespace roam {

/// The log, on standard error. Arguments are joined as by Concat. Safe to call from any thread.
/// The environment variable ROAM_LOG (debug, info, warning or error) sets the lowest level printed, over SetLevel.
class Log {
public:
    enum class Level { Debug, Info, Warning, Error };

    /// What helps to follow one run closely: each step of a flow, each file read.
    template <class... Pieces>
    static void Debug(const Pieces&... pieces) {
        Write(Level::Debug, Concat(pieces...));
    }
    /// What a player or an operator would want to know of a run: a scene loaded, an account made.
    template <class... Pieces>
    static void Info(const Pieces&... pieces) {
        Write(Level::Info, Concat(pieces...));
    }
    /// Something that happens in normal life and is coped with: no network, a damaged save.
    template <class... Pieces>
    static void Warn(const Pieces&... pieces) {
        Write(Level::Warning, Concat(pieces...));
    }
    /// A bug or bad content. Tests and play-throughs fail on it.
    template <class... Pieces>
    static void Error(const Pieces&... pieces) {
        Write(Level::Error, Concat(pieces...));
    }

    static void Write(Level level, const std::string& line);
    /// Lines below this level are not printed, unless ROAM_LOG names another. Info at the start.
    static void SetLevel(Level level);
    /// The level that a name such as "warning" stands for.
    static std::optional<Level> ParseLevel(std::string_view name);
    /// Errors since the process began.
    static int ErrorCount();
    /// While on, an error that was logged before, but for what it was met in (a last "(...)"), is neither printed nor
    /// counted: a template's fault is met again in every scene that uses it.
    static void SetErrorsOnce(bool on);
    /// Sees every line, printed or not; it must not log. There is one observer, and an empty one removes it.
    static void Observe(std::function<void(Level, const std::string&)> observer);
};

}  // namespace roam
