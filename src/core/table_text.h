#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace roam {

/// The lines of a table: split at line feeds, or at carriage returns when there is no line feed.
std::vector<std::string> TableLines(std::string_view text);

/// A packaged text by its path without extension, if there is one.
std::optional<std::string> FindPackagedText(const std::string& path);
/// The text of a packaged table, such as "packages/town". A missing one is a logged error and reads as "".
std::string ReadPackagedTable(std::string_view path);

/// A value that ends the reading of its row or document. The readers catch it: it never leaves them.
struct MalformedValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Throws MalformedValue unless the text is a whole number.
int RequireInt(std::string_view text);

}  // namespace roam
