/*
 * Writes log lines to the standard error stream through spdlog, counts the errors and shows each
 * line that gets through to an observer. The level limits only what is printed: the count and the
 * observer also get lines below it. State() holds everything, with one lock for the observer and
 * another for the set of errors already seen.
 */
#include "platform/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>

namespace roam {
namespace {

spdlog::level::level_enum LibraryLevel(Log::Level level) {
    // Indexed by the value of Log::Level, so the order must follow that enum.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                     spdlog::level::err};
    return kLevels[static_cast<int>(level)];
}

std::optional<Log::Level> LevelOfEnvironment() {
    const char* name = std::getenv("ROAM_LOG");
    return name ? Log::ParseLevel(name) : std::nullopt;
}

struct LogState {
    LogState() {
        logger.set_pattern("%T.%e %^%l%$ %v");
        // A level named in ROAM_LOG wins here and over later calls of SetLevel(); an unknown name
        // counts as none.
        logger.set_level(LibraryLevel(chosen.value_or(Log::Level::Info)));
    }

    const std::optional<Log::Level> chosen = LevelOfEnvironment();

    spdlog::logger logger{"roam", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
    std::atomic<int> errors = 0;
    std::mutex observerLock;
    std::function<void(Log::Level, const std::string&)> observer;
    std::mutex onceLock;
    std::optional<std::set<std::string>> errorsSeen;  ///< While each error is logged once.
};

/// An error without what it was met in: "file:line: unknown sprite "x" (object, field)" loses its last "(...)".
std::string FaultOf(const std::string& line) {
    if (!line.ends_with(')')) return line;
    // The last opening bracket counts, so brackets earlier in the message stay part of the fault.
    const size_t context = line.rfind(" (");
    return context == std::string::npos ? line : line.substr(0, context);
}

LogState& State() {
    // Built on first use, so that code running before main() can log too.
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(Level level, const std::string& line) {
    LogState& state = State();
    if (level == Level::Error) {
        const std::lock_guard lock(state.onceLock);
        // A repeat is neither counted, printed nor observed. The same fault met in two objects is
        // one error, because FaultOf() cuts off where it was met.
        if (state.errorsSeen && !state.errorsSeen->insert(FaultOf(line)).second) return;
        ++state.errors;
    }
    state.logger.log(LibraryLevel(level), spdlog::string_view_t(line));
    const std::lock_guard lock(state.observerLock);
    // Runs under the lock, so an observer must not log or call Observe() itself: the mutex cannot
    // be taken twice by one thread.
    if (state.observer) state.observer(level, line);
}

void Log::SetLevel(Level level) {
    LogState& state = State();
    state.logger.set_level(LibraryLevel(state.chosen.value_or(level)));
}

std::optional<Log::Level> Log::ParseLevel(std::string_view name) {
    constexpr std::pair<std::string_view, Level> kNames[] = {
        {"debug", Level::Debug}, {"info", Level::Info}, {"warning", Level::Warning}, {"error", Level::Error}};
    for (const auto& [known, level] : kNames) {
        if (name == known) return level;
    }
    return std::nullopt;
}

int Log::ErrorCount() { return State().errors; }

void Log::SetErrorsOnce(bool on) {
    const std::lock_guard lock(State().onceLock);
    // Turning it on always starts with an empty set, so errors seen earlier are logged once more.
    State().errorsSeen = on ? std::optional<std::set<std::string>>(std::in_place) : std::nullopt;
}

void Log::Observe(std::function<void(Level, const std::string&)> observer) {
    const std::lock_guard lock(State().observerLock);
    State().observer = std::move(observer);
}

}  // namespace roam
