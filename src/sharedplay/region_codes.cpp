#include "sharedplay/region_codes.h"

#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/text.h"

namespace roam {
namespace {

constexpr int kFirstNumber = 10;
constexpr std::string_view kRegions[] = {"eu",  "au", "cae", "asia", "in", "jp", "ru",
                                         "rue", "za", "sa",  "kr",   "tr", "us", "usw"};

}  // namespace

std::string ConvertRegionToNum(std::string_view region) {
    const int index = IndexOf(kRegions, Replace(Replace(region, "/", ""), "*", ""));
    return Concat(index >= 0 ? kFirstNumber + index : 0);
}

std::string ConvertNumToRegion(std::string_view regionNum) {
    const int index = ParseInt(regionNum).value_or(0) - kFirstNumber;
    return HasIndex(kRegions, index) ? std::string(kRegions[index]) : "";
}

std::string DrawRoomCode(std::string_view region) {
    const std::string number = ConvertRegionToNum(region);
    // Not the game's seeded chance, which another copy of the game with the same seed would repeat.
    return (number == "0" ? "" : number) + ZeroPadded(Entropy::Int(0, 1000), 3);
}

}  // namespace roam
