#pragma once

#include "platform/log.h"

namespace roam {

/// The log, with the prefix that marks the lines of the backend and of the player's files. A backend out of reach is
/// normal life, so never an error.
class BackendLog {
public:
    template <class... Pieces>
    static void Debug(const Pieces&... pieces) {
        Log::Debug(kPrefix, pieces...);
    }
    template <class... Pieces>
    static void Info(const Pieces&... pieces) {
        Log::Info(kPrefix, pieces...);
    }
    template <class... Pieces>
    static void Warn(const Pieces&... pieces) {
        Log::Warn(kPrefix, pieces...);
    }

private:
    static constexpr const char* kPrefix = "[backend] ";
};

}  // namespace roam
