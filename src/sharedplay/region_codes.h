#pragma once

#include <string>
#include <string_view>

namespace roam {

/// The two digits with which the room codes of a region begin; "0" for an unknown region.
std::string ConvertRegionToNum(std::string_view region);
/// "" for an unknown number.
std::string ConvertNumToRegion(std::string_view regionNum);
/// The region's two digits, if it has any, and three random ones.
std::string DrawRoomCode(std::string_view region);

}  // namespace roam
