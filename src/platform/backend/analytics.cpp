#include "platform/backend/analytics.h"

#include <filesystem>
#include <fstream>

#include "platform/backend/backend_client.h"
#include "platform/device/clock.h"
#include "platform/storage/files.h"

namespace roam {
namespace {

/// A file that has grown to this replaces the one before it, so the events never fill the device.
constexpr std::streamoff kMaxFileBytes = 2 * 1024 * 1024;

}  // namespace

void Analytics::SetUserId(const std::string& id) { BackendClient::Current().analyticsUserId = id; }

void Analytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    Json values = Json::Object();
    for (const AnalyticsParameter& parameter : parameters) values.Set(parameter.name, parameter.value);
    const Json event = Json::Object({{"time", Clock::UtcNow().ToIso()},
                                     {"user", BackendClient::Current().analyticsUserId},
                                     {"event", name},
                                     {"parameters", values}});

    // Appended and not synced: an event is not worth a stall, and losing one harms nobody.
    const std::string path = Files::Path(kFileName);
    std::ofstream file(path, std::ios::app);
    file << event.Dump() << '\n';
    if (file.tellp() > kMaxFileBytes) {
        std::error_code ignored;
        std::filesystem::rename(path, path + ".old", ignored);
    }
}

}  // namespace roam
