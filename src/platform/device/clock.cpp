#include "platform/device/clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace roam {
namespace {

struct Simulation {
    DateTime start;
    Duration utcOffset;
    double elapsed = 0;  // Seconds, kept apart from `start` because a frame is no whole number of milliseconds.
};
std::optional<Simulation> simulation;
std::mutex guard;  // The embedded backend reads the clock from its own threads.

}  // namespace

DateTime Clock::UtcNow() {
    const std::lock_guard lock(guard);
    if (simulation) return simulation->start + Duration::Seconds(simulation->elapsed);
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::FromUnixMilliseconds(std::chrono::floor<std::chrono::milliseconds>(sinceEpoch).count());
}

Duration Clock::UtcOffset() {
    const std::lock_guard lock(guard);
    if (simulation) return simulation->utcOffset;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Duration::Seconds(static_cast<double>(local.tm_gmtoff));
}

void Clock::Simulate(DateTime utc, Duration utcOffset) {
    const std::lock_guard lock(guard);
    simulation = Simulation{utc, utcOffset};
}

void Clock::Advance(double seconds) {
    const std::lock_guard lock(guard);
    if (simulation) simulation->elapsed += seconds;
}

}  // namespace roam
