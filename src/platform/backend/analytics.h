#pragma once

#include <string>
#include <vector>

#include "platform/storage/json.h"

namespace roam {

/// One named value of an event: a text, a whole number or a real. `{"level", 3}`
struct AnalyticsParameter {
    std::string name;
    Json value;
};

/// Events go to "analytics.jsonl" in the data folder, one JSON object a line, and never leave the device.
class Analytics {
public:
    static constexpr char kFileName[] = "analytics.jsonl";

    /// The standard event for showing a screen, and its parameter.
    static constexpr char kScreenView[] = "screen_view";
    static constexpr char kScreenName[] = "screen_name";

    /// Recorded with every later event.
    static void SetUserId(const std::string& id);
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});
};

}  // namespace roam
