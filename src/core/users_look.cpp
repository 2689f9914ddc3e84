/*
 * Decides whether a hair item suits the current hair colour: an id that contains "common" and ends
 * in 3 matches only colour 3.
 */
#include "core/users_look.h"

#include "platform/text.h"

namespace roam {

bool UsersLook::IsHairColorMatching(std::string_view itemID) const {
    return !IsCommon(itemID) || LastDigit(itemID) == hairColor;
}

bool UsersLook::IsCommon(std::string_view itemID) { return Contains(itemID, "common"); }

int UsersLook::LastDigit(std::string_view itemID) {
    return ParseInt(itemID.substr(itemID.size() - 1)).value_or(kNoHairColor);
}

}  // namespace roam
