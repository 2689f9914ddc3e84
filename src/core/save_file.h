#pragma once

#include <optional>
#include <string_view>

#include "platform/storage/json.h"

namespace roam {

/// The files that hold the player's progress: one JSON object each.
class SaveFile {
public:
    /// Nothing when there is no usable file. One that holds anything but an object is set aside.
    static std::optional<Json> Read(std::string_view name);
    /// A failure is logged, and leaves the previous file whole.
    static void Write(std::string_view name, const Json& object);
};

/// A number, or a text that spells one, when it is whole and fits.
std::optional<int> WholeNumber(const Json& value);

}  // namespace roam
