/*
 * Spells an item's unique name into a file name, reads it back, and uses that to delete files
 * whose item no readable save mentions. NameFor and ItemOf must stay exact inverses: ForgetUnsaved
 * deletes a file whose name decodes to anything a save does not contain.
 */
#include "items/item_files.h"

#include <unordered_set>

#include "platform/log.h"
#include "platform/storage/files.h"
#include "platform/storage/records.h"

namespace roam::item_files {
namespace {

constexpr std::string_view kPrefix = "item.";
constexpr std::string_view kSaves = "progress_";
constexpr std::string_view kSaveEnding = ".dat";
constexpr size_t kLongest = 160;
constexpr std::string_view kDigits = "0123456789abcdef";

// The underscore is not kept, as it begins an escape; the dot is not either, so the last dot of a
// file name always starts the extension.
bool IsKept(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9') ||
           letter == '-';
}

std::optional<int> HexDigit(char letter) {
    const size_t at = kDigits.find(letter);
    return at == std::string_view::npos ? std::nullopt : std::optional<int>(static_cast<int>(at));
}

/// Every text of a save file: the names of its items, and those that its records refer to.
void GatherTexts(const Json& value, std::unordered_set<std::string>& into) {
    if (value.IsText()) into.insert(value.AsText());
    for (const Json& item : value.Items()) GatherTexts(item, into);
    for (const Json::Member& member : value.Members()) {
        into.insert(member.key);
        GatherTexts(member.value, into);
    }
}

}  // namespace

// Each other byte becomes an underscore and two hex digits: "a b" with extension "png" gives
// "item.a_20b.png", and an underscore itself gives "_5f".
std::string NameFor(std::string_view uniqueName, std::string_view extension) {
    if (uniqueName.empty()) return "";
    std::string name(kPrefix);
    for (const char letter : uniqueName) {
        if (IsKept(letter)) {
            name += letter;
        } else {
            // A plain char may be negative, and its shifted value would then be no valid index
            // into kDigits.
            const auto byte = static_cast<unsigned char>(letter);
            name += '_';
            name += kDigits[byte >> 4];
            name += kDigits[byte & 0xF];
        }
    }
    // The limit covers the prefix and the escaped name, but not the extension.
    if (name.size() > kLongest) return "";
    name += '.';
    name += extension;
    return name;
}

std::optional<std::string> ItemOf(std::string_view file) {
    if (!file.starts_with(kPrefix)) return std::nullopt;
    file.remove_prefix(kPrefix.size());
    const size_t dot = file.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    file = file.substr(0, dot);
    std::string name;
    for (size_t at = 0; at < file.size(); ++at) {
        if (IsKept(file[at])) {
            name += file[at];
            continue;
        }
        // Both digits must lie within the name, so a cut-off escape such as "_2" is refused.
        // Capital hex digits are refused too, as NameFor writes none.
        const auto high = file[at] == '_' && at + 2 < file.size() ? HexDigit(file[at + 1]) : std::nullopt;
        const auto low = high ? HexDigit(file[at + 2]) : std::nullopt;
        if (!low) return std::nullopt;
        name += static_cast<char>(*high << 4 | *low);
        at += 2;
    }
    return name;
}

void ForgetUnsaved() {
    const std::vector<std::string> kept = Files::List(kPrefix);
    // Without such files there is no need to read any save.
    if (kept.empty()) return;
    std::unordered_set<std::string> named;
    for (const std::string& save : Files::List(kSaves)) {
        // Not one that has been set aside as damaged.
        if (!save.ends_with(kSaveEnding)) continue;
        Json content;
        if (Records::Read(save, content) == ReadStatus::Ok) GatherTexts(content, named);
    }
    for (const std::string& file : kept) {
        const std::optional<std::string> item = ItemOf(file);
        // A file whose name cannot be decoded is deleted like one whose item is unknown.
        if (item && named.contains(*item)) continue;
        Log::Debug("No save knows ", file, " any more");
        if (const WriteResult result = Files::Delete(file); !result) Log::Warn("Could not remove ", result.error);
    }
}

}  // namespace roam::item_files
