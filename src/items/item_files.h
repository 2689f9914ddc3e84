#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace roam {

/// Files beside the saves that each belong to one saved item, such as the picture of a photo. A file is named after
/// the item's unique name alone, spelt in letters and digits so that no name can reach outside the data folder, and
/// it lasts only while a save file still knows the item.
namespace item_files {

/// "" for a name too long to make a file of.
std::string NameFor(std::string_view uniqueName, std::string_view extension);
/// The unique name that `NameFor` spelt into `file`, or nothing for a file that it did not name.
std::optional<std::string> ItemOf(std::string_view file);
/// Removes every such file whose item no save file of the data folder names any more, as one that was thrown away,
/// or reset, or never saved at all.
void ForgetUnsaved();

}  // namespace item_files
}  // namespace roam
