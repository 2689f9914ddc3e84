#include "platform/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

namespace roam {
namespace {

struct LogState {
    LogState() { logger.set_pattern("%T.%e %^%l%$ %v"); }

    spdlog::logger logger{"roam", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
    std::atomic<int> errors = 0;
    std::mutex observerLock;
    std::function<void(Log::Level, const std::string&)> observer;
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum LibraryLevel(Log::Level level) {
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return kLevels[static_cast<int>(level)];
}

}  // namespace

void Log::Write(Level level, const std::string& line) {
    LogState& state = State();
    if (level == Level::Error) ++state.errors;
    state.logger.log(LibraryLevel(level), spdlog::string_view_t(line));
    const std::lock_guard lock(state.observerLock);
    if (state.observer) state.observer(level, line);
}

void Log::SetLevel(Level level) { State().logger.set_level(LibraryLevel(level)); }

int Log::ErrorCount() { return State().errors; }

void Log::Observe(std::function<void(Level, const std::string&)> observer) {
    const std::lock_guard lock(State().observerLock);
    State().observer = std::move(observer);
}

}  // namespace roam
