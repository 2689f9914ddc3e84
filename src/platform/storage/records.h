#pragma once

#include "platform/storage/files.h"
#include "platform/storage/json.h"

namespace roam {

/// Save files: one value each, as JSON, in the data folder.
class Records {
public:
    /// A failure is the caller's to log; the previous file is still whole.
    static WriteResult Write(std::string_view name, const Json& value);

    /// `value` changes only when the answer is `Ok`. A file that is not JSON is set aside and reported `Damaged`.
    static ReadStatus Read(std::string_view name, Json& value);
};

}  // namespace roam
