#include "platform/storage/records.h"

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
    value = std::move(*parsed);
    return ReadStatus::Ok;
}

}  // namespace roam
