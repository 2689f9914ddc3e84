#pragma once

#include <map>
#include <string>
#include <vector>

namespace roam::server {

/// Keeps room codes from being found by trying them: an address that has named too many rooms that were not there, in a
/// short while, is refused every room it names for a time, and for longer each time it comes to that again. A child
/// who mistypes waits a minute; a stranger who tries every code of a region takes days. Trying one name again and
/// again, as a guest who waits for a host's room does, counts once.
class NameGuard {
public:
    struct Rules {
        int misses = 5;            ///< Different names that found nothing, within `window`.
        double window = 60;        ///< Seconds.
        double firstRefusal = 60;  ///< Seconds; each refusal after it lasts twice as long as the one before.
        double longestRefusal = 24 * 60 * 60;
    };

    /// False while the address is refused.
    bool Allows(const std::string& address, double now) const;
    /// A name that found no room. Returns how many seconds the address is now refused for, or 0 when it is not.
    double Miss(const std::string& address, const std::string& name, double now);

private:
    struct Record {
        std::vector<std::pair<std::string, double>> misses;  ///< Each name once, with when it last missed.
        double refusedUntil = 0;
        double lastRefusal = 0;  ///< Seconds of the last refusal; 0 before the first.
        double lastSeen = 0;
    };

    /// Forgets addresses that have been quiet for longer than they could still be refused or counted.
    void Sweep(double now);

    Rules rules;
    std::map<std::string, Record> records;
    double nextSweep = 0;
};

}  // namespace roam::server
