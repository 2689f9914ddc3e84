#pragma once

#include <functional>

#include "platform/text.h"

namespace roam {

/// The log, on standard error. Arguments are joined as by Concat. Safe to call from any thread.
class Log {
public:
    enum class Level { Info, Warning, Error };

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
    /// Lines below this level are not printed.
    static void SetLevel(Level level);
    /// Errors since the process began.
    static int ErrorCount();
    /// Sees every line, printed or not; it must not log. There is one observer, and an empty one removes it.
    static void Observe(std::function<void(Level, const std::string&)> observer);
};

}  // namespace roam
