#pragma once

#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "platform/storage/json.h"

namespace roam {

/// Save files: one value each, as JSON, in the data folder. A value is a `Json` or anything a field may be: usually a
/// struct with a `Describe`, or a vector or map of those.
class Records {
public:
    /// A failure is the caller's to log; the previous file is still whole.
    static WriteResult Write(std::string_view name, const Json& value);
    template <class T>
    static WriteResult Write(std::string_view name, const T& value) {
        return Write(name, ToJson(value));
    }

    /// `value` changes only when the answer is `Ok`. A file that is not JSON, or holds another type, is set aside and
    /// reported `Damaged`. A field that the file lacks gets its default.
    static ReadStatus Read(std::string_view name, Json& value);
    template <class T>
    static ReadStatus Read(std::string_view name, T& value) {
        Json json;
        if (const ReadStatus status = Read(name, json); status != ReadStatus::Ok) return status;
        T fresh{};
        if (!FromJson(json, fresh)) {
            Files::SetAside(name);
            return ReadStatus::Damaged;
        }
        value = std::move(fresh);
        return ReadStatus::Ok;
    }

    /// For a file that was understood only in part: keeps it beside itself as it was, then writes in its place what
    /// was understood, so that the damage is neither lost nor met again at the next start. A failure is logged, and
    /// leaves the file as it was.
    static void KeepUnderstood(std::string_view name, const Json& understood);
    template <class T>
    static void KeepUnderstood(std::string_view name, const T& understood) {
        KeepUnderstood(name, ToJson(understood));
    }
};

}  // namespace roam
