/*
 * Turns JSON values into files and back, moving a file that does not parse out of the way.
 */
#include "platform/storage/records.h"

#include "platform/log.h"

namespace roam {

WriteResult Records::Write(std::string_view name, const Json& value) { return Files::Write(name, value.Dump()); }

ReadStatus Records::Read(std::string_view name, Json& value) {
    std::string text;
    if (const ReadStatus status = Files::Read(name, text); status != ReadStatus::Ok) return status;
    std::optional<Json> parsed = Json::Parse(text);
    if (!parsed) {
        Files::SetAside(name);
        return ReadStatus::Damaged;
    }
    // Reached only after a full parse, so a failed read leaves the caller's value untouched.
    value = std::move(*parsed);
    return ReadStatus::Ok;
}

void Records::KeepUnderstood(std::string_view name, const Json& understood) {
    // The copy comes first: if it fails, the return keeps the only full version of the file from
    // being overwritten below.
    if (const WriteResult copied = Files::CopyAside(name); !copied) {
        return Log::Warn(name, " was only partly understood, and could not be kept as it was: ", copied.error);
    }
    if (const WriteResult written = Write(name, understood); !written) {
        Log::Warn(name, " could not be written with what was understood of it: ", written.error);
    }
}

}  // namespace roam
