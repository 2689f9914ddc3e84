#include "platform/backend/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/backend/backend_client.h"
#include "platform/device/clock.h"
#include "platform/storage/files.h"

namespace roam {
namespace {

/// A file that has grown to this replaces the one before it, so the events never fill the device.
constexpr off_t kMaxFileBytes = 2 * 1024 * 1024;
constexpr mode_t kOwnerOnly = 0600;

}  // namespace

void Analytics::SetUserId(const std::string& id) { BackendClient::Current().analyticsUserId = id; }

void Analytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    Json values = Json::Object();
    for (const AnalyticsParameter& parameter : parameters) values.Set(parameter.name, parameter.value);
    const Json event = Json::Object({{"time", Clock::UtcNow().ToIso()},
                                     {"user", BackendClient::Current().analyticsUserId},
                                     {"event", name},
                                     {"parameters", values}});

    // Appended and not synced: an event is not worth a stall, and losing one harms nobody. Only the player's own
    // user may read it, as every other file of the data folder, also where an older game made it for all.
    const std::string path = Files::Path(kFileName);
    const int file = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kOwnerOnly);
    if (file < 0) return;
    fchmod(file, kOwnerOnly);
    const std::string line = event.Dump() + '\n';
    const bool written = write(file, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    const off_t size = lseek(file, 0, SEEK_END);
    close(file);
    if (written && size > kMaxFileBytes) {
        std::error_code ignored;
        std::filesystem::rename(path, path + ".old", ignored);
    }
}

}  // namespace roam
