/*
 * Splits a stored customization text into skin name and colour, and joins them again in the same
 * form for writing.
 */
#include "avatar/saved_look.h"

#include "avatar/customization_matrix.h"
#include "core/game_state.h"
#include "platform/text.h"

namespace roam {
namespace {

constexpr size_t kColorDigits = 2;

}  // namespace

SavedPart SavedPart::Parse(CharacterPart part, std::string_view text) {
    const bool colored = part == CharacterPart::BODY || part == CharacterPart::HAIR;
    // At least one character must remain for the name: "ab07" gives "ab" and 7, while "07" stays
    // whole as a skin without colour.
    if (!colored || text.size() <= kColorDigits) return {std::string(text), std::nullopt};
    const size_t stem = text.size() - kColorDigits;
    return {std::string(text.substr(0, stem)), ParseInt(text.substr(stem)).value_or(0)};
}

SavedPart SavedPart::Read(CharacterPart part) {
    return Parse(part, gin::GetCustomization(gin::GetCharacterIndex(), PartNumber(part)));
}

std::string SavedPart::Text() const {
    constexpr int kNoColor = CustomizationMatrix::kNoHairColor;
    // A colour outside 0 to kNoColor - 1 is written as kNoColor; 7 becomes "07". Parse cuts off
    // exactly two characters, so kNoColor must fit in two digits.
    return color ? skin + ZeroPadded(*color >= 0 && *color < kNoColor ? *color : kNoColor, kColorDigits) : skin;
}

void SavedPart::Write(CharacterPart part) const {
    gin::SetCustomization(gin::GetCharacterIndex(), PartNumber(part), Text());
}

}  // namespace roam
