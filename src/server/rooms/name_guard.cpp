#include "server/rooms/name_guard.h"

#include <algorithm>

namespace roam::server {
namespace {

constexpr double kSweepSeconds = 60;

}  // namespace

bool NameGuard::Allows(const std::string& address, double now) const {
    const auto record = records.find(address);
    return record == records.end() || now >= record->second.refusedUntil;
}

double NameGuard::Miss(const std::string& address, const std::string& name, double now) {
    Sweep(now);
    Record& record = records[address];
    record.lastSeen = now;
    std::erase_if(record.misses,
                  [&](const auto& miss) { return miss.first == name || now - miss.second > rules.window; });
    record.misses.emplace_back(name, now);
    if (static_cast<int>(record.misses.size()) < rules.misses) return 0;
    record.misses.clear();
    record.lastRefusal =
        record.lastRefusal == 0 ? rules.firstRefusal : std::min(2 * record.lastRefusal, rules.longestRefusal);
    record.refusedUntil = now + record.lastRefusal;
    return record.lastRefusal;
}

void NameGuard::Sweep(double now) {
    if (now < nextSweep) return;
    nextSweep = now + kSweepSeconds;
    // An address is remembered for as long as its last refusal lasted once more, so that coming back at once to try
    // again finds the next refusal longer; then it starts afresh.
    std::erase_if(records, [&](const auto& entry) {
        const Record& record = entry.second;
        return now > record.refusedUntil + std::max(record.lastRefusal, rules.window) &&
               now - record.lastSeen > rules.window;
    });
}

}  // namespace roam::server
