/*
 * Turns a parcel into one line of text and back. The message goes last and unescaped: Read looks
 * for commas only until it has its numbers, so a message may hold commas too. Read fills a package
 * of its own and returns it only when each field has passed, so a caller never gets half a parcel.
 */
#include "minigames/post_office/package.h"

#include <charconv>

namespace roam::post_office {

namespace {

constexpr int kNumbers = kSlots + kParts;
constexpr size_t kLongestNumber = 4;

// Takes digits alone, where from_chars would accept "-3" and read "5x" as 5. Four digits at most
// keep the value within 9999, far from overflow.
std::optional<int> Number(std::string_view field) {
    if (field.empty() || field.size() > kLongestNumber) return {};
    int value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') return {};
    }
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

}  // namespace

std::string Write(const Package& package) {
    std::string text;
    for (const int item : package.items) text += std::to_string(item) + ",";
    for (const int color : package.colors) text += std::to_string(color) + ",";
    return text + package.message;
}

std::optional<Package> Read(std::string_view text, const Choices& choices) {
    Package package;
    for (int field = 0; field < kNumbers; ++field) {
        const size_t comma = text.find(',');
        if (comma == std::string_view::npos) return {};
        const std::optional<int> value = Number(text.substr(0, comma));
        if (!value) return {};
        if (field < kSlots) {
            // The gift slot has no choices of its own: it is always 0.
            const int count = field == GIFT ? 1 : choices.counts[field];
            // An upper bound is enough, as Number lets no sign through.
            if (*value >= count) return {};
            package.items[field] = *value;
        } else {
            if (*value >= kColourCodes) return {};
            package.colors[field - kSlots] = *value;
        }
        text.remove_prefix(comma + 1);
    }
    if (text.size() > kLongestMessage) return {};
    package.message = std::string(text);
    return package;
}

}  // namespace roam::post_office
