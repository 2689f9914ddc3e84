/*
 * Keeps a list of functions that ContentCheck objects add to, runs them in turn with one shared
 * report, and gives the rise in the log's error count as the result.
 */
#include "platform/resources/content_check.h"

#include <vector>

#include "platform/log.h"
#include "platform/resources/node.h"

namespace roam {
namespace {

// The list is made on first use, so it exists however early a ContentCheck at namespace scope
// registers.
std::vector<void (*)(ContentReport&)>& Checks() {
    static std::vector<void (*)(ContentReport&)> checks;
    return checks;
}

}  // namespace

void ContentReport::Problem(const std::string& message) { Log::Error(place, place.empty() ? "" : ": ", message); }

void ContentReport::Unique(const std::string& space, const std::string& name) {
    const auto [claim, isNew] = claims.try_emplace(space + ":" + name, place);
    if (!isNew) Problem(Concat("the ", space, " \"", name, "\" is already used at ", claim->second));
}

void ContentReport::Try(const std::function<void()>& check) {
    try {
        check();
    } catch (const ContentError& error) {
        // A ContentError's message already begins with its own file and line, so `place` is left
        // out.
        Log::Error(error.what());
    } catch (const std::exception& error) {
        Problem(error.what());
    }
}

ContentCheck::ContentCheck(void (*check)(ContentReport&)) { Checks().push_back(check); }

int CheckContent() {
    const int errorsBefore = Log::ErrorCount();
    Log::SetErrorsOnce(true);
    ContentReport report;
    for (const auto check : Checks()) {
        report.place.clear();
        report.sceneName.clear();
        report.Try([&] { check(report); });
    }
    Log::SetErrorsOnce(false);
    return Log::ErrorCount() - errorsBefore;
}

}  // namespace roam
