/*
 * Ends a fuzz run by aborting with a message on stderr, called directly or by a log observer that
 * meets an error line.
 */
#include "fuzz/fuzz_target.h"

#include <cstdio>
#include <cstdlib>

#include "platform/log.h"

namespace roam::fuzz {

void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz target failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

void FailOnLoggedErrors() {
    Log::SetLevel(Log::Level::Error);
    Log::Observe([](Log::Level level, const std::string& line) {
        if (level == Log::Level::Error) Fail(line);
    });
}

}  // namespace roam::fuzz
