/*
 * Decides which doll names may be shown and makes public account names, both from the same three
 * lists of words. The words and the catalogue's doll ids are read from content at first use and
 * kept for the rest of the run. A name that fails the check is replaced by `kNameless`.
 */
#include "platform/backend/player_names.h"

#include <algorithm>

#include "platform/resources/content.h"
#include "platform/text.h"

namespace roam::player_names {
namespace {

constexpr char kWordsFile[] = "templates/avatar.yaml";
constexpr char kDollsFile[] = "packages/dolltiers.txt";
constexpr size_t kListCount = 3;
constexpr uint32_t kFirstNumber = 10;  ///< Two digits at least, so that a name never ends in a lone digit.
// Drawing from 0 to 989 and adding `kFirstNumber` gives 10 to 999.
constexpr uint32_t kNumbers = 990;

std::vector<std::vector<std::string>> ReadWords() {
    const Node lists = Content::Yaml(kWordsFile)["templates"]["managers"]["CustomizationMatrix"]["nameComponents"];
    std::vector<std::vector<std::string>> words;
    for (const Node& list : lists.Items()) words.push_back(Split(Trim(list.AsText()), ' '));
    // The callers index the lists up to `kListCount`, so another number of them must stop here.
    if (words.size() != kListCount) lists.Fail("three lists of name words are wanted");
    return words;
}

/// The ids of the catalogue's dolls: the first column of the table, below its heading row.
std::vector<std::string> ReadDolls() {
    std::vector<std::string> dolls;
    // Without the table there are no dolls, and only three-word names pass.
    const std::optional<std::string> table = Content::Read(kDollsFile);
    bool belowHeading = false;
    for (const std::string& line : Split(table.value_or(""), '\n')) {
        const std::string id = Trim(line.substr(0, line.find(',')));
        if (belowHeading && !id.empty()) dolls.push_back(id);
        // Updated after the row is handled, so the heading is not taken for a doll. Rows above it
        // are skipped too.
        belowHeading = belowHeading || id == "ID";
    }
    return dolls;
}

const std::vector<std::string>& Dolls() {
    static const std::vector<std::string> dolls = ReadDolls();
    return dolls;
}

bool Has(const std::vector<std::string>& list, std::string_view word) {
    return std::ranges::find(list, word) != list.end();
}

}  // namespace

const std::vector<std::vector<std::string>>& Words() {
    static const std::vector<std::vector<std::string>> words = ReadWords();
    return words;
}

bool IsDollName(std::string_view name) {
    const std::vector<std::string> parts = Split(name, ' ');
    if (parts.size() == kListCount) {
        bool made = true;
        for (size_t i = 0; i < kListCount; ++i) made = made && Has(Words()[i], parts[i]);
        if (made) return true;
    }
    // Catalogue names are compared whole, so they may have any number of words.
    return !name.empty() && Has(Dolls(), name);
}

std::string ShownDollName(std::string_view name) { return IsDollName(name) ? std::string(name) : kNameless; }

// Calls `below` once for each list in order and then for the number, so the same draws give the
// same name.
std::string MakePublicName(const std::function<uint32_t(uint32_t)>& below) {
    std::string name;
    for (const std::vector<std::string>& list : Words()) name += list[below(static_cast<uint32_t>(list.size()))];
    return name + std::to_string(kFirstNumber + below(kNumbers));
}

// " Happy Red Panda42" and "happyredpanda42" both give "happyredpanda42".
std::string NameKey(std::string_view name) {
    std::string key = ToLower(Trim(name));
    std::erase(key, ' ');
    return key;
}

}  // namespace roam::player_names
