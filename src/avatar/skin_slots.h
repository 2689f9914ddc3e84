/*
 * Compile-time names of rig slots, with one shared definition however many sources include them.
 * Comparison is case-sensitive, so the mix of capitals and small letters is part of each name.
 */
#pragma once

#include <string_view>

namespace roam {

/// The slots of the doll's rig that are tinted or fitted.
inline constexpr std::string_view kSkinSlots[] = {
    "head",        "body",        "r hand",      "l hand",      "r foot",      "l foot",      "lower r arm",
    "lower l arm", "upper r arm", "upper l arm", "upper r leg", "upper l leg", "r lower leg", "l lower leg"};
inline constexpr std::string_view kHairSlot = "HAIR MAIN";
inline constexpr std::string_view kHairShineSlot = "HAIR MAIN HIGHLIGHTS";
inline constexpr std::string_view kBackHairSlot = "HAIR BACK";
inline constexpr std::string_view kBackHairShineSlot = "HAIR BACK HIGHLIGHTS";
// Also the first entry of kSkinSlots; a change to one must be made in both.
inline constexpr std::string_view kHeadSlot = "head";
inline constexpr std::string_view kHatSlot = "HATS";
inline constexpr std::string_view kGlassesSlot = "glasses";

}  // namespace roam
