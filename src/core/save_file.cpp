/*
 * Reads and writes the player's JSON files through Records, turning each failure into a log entry,
 * so that callers of Read see either an object or nothing.
 */
#include "core/save_file.h"

#include "core/backend_log.h"
#include "platform/storage/records.h"

namespace roam {

std::optional<Json> SaveFile::Read(std::string_view name) {
    Json object;
    const ReadStatus status = Records::Read(name, object);
    if (status == ReadStatus::Ok && object.IsObject()) return object;
    if (status == ReadStatus::Missing) {
        BackendLog::Debug("File not found on SDCard ", name);
        return std::nullopt;
    }
    // Reached also by a file that reads well but holds, say, an array instead of an object.
    BackendLog::Warn(name, " cannot be read, and is set aside.");
    if (status != ReadStatus::Damaged) Files::SetAside(name);
    return std::nullopt;
}

void SaveFile::Write(std::string_view name, const Json& object) {
    if (const WriteResult result = Records::Write(name, object); !result) {
        BackendLog::Warn("Can not save json file! ", Files::Path(name), ": ", result.error);
    }
}

std::optional<int> WholeNumber(const Json& value) { return ParseInt(value.AsText()); }

}  // namespace roam
