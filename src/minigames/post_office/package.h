#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace roam::post_office {

/// The choices of a parcel by slot: box, gift, card design, wrap, topper, tag design, stamp.
inline constexpr int kSlots = 7;
/// Colour codes of the card's parts: row × 7 + shade of the palette's 13 rows of 7 shades.
inline constexpr int kParts = 7;
inline constexpr int kShades = 7;
inline constexpr int kColourRows = 13;
inline constexpr int kColourCodes = kColourRows * kShades;
inline constexpr int kUncolouredCode = 6;  ///< Row 0, shade 6: the palette's first selection.
/// Longest message that a card takes, in bytes.
inline constexpr size_t kLongestMessage = 120;

enum Slot { BOX, GIFT, CARD, WRAP, TOPPER, TAG, STAMP };

/// A parcel as it travels: its choices, the colours of its card and the card's message.
struct Package {
    std::array<int, kSlots> items{};
    std::array<int, kParts> colors{kUncolouredCode, kUncolouredCode, kUncolouredCode, kUncolouredCode,
                                   kUncolouredCode, kUncolouredCode, kUncolouredCode};
    std::string message = "default";
};

/// How many choices each slot has in the post office that reads a parcel.
struct Choices {
    std::array<int, kSlots> counts{};
};

/// The fourteen numbers, each followed by a comma, then the message: everything after the fourteenth comma.
std::string Write(const Package& package);
/// A parcel from the network or a file: refused whole, as nothing, when a field is missing, is not a plain decimal
/// number, lies outside its slot's choices or the palette, or the message is too long.
std::optional<Package> Read(std::string_view text, const Choices& choices);

}  // namespace roam::post_office
