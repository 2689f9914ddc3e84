#pragma once

#include <string_view>
#include <vector>

namespace roam {

/// The types of item that belong to one page of the wardrobe.
struct WardrobePage {
    std::vector<std::string_view> types;
    std::string_view unlisted;  ///< Never shown, but its new marks are cleared with the page's.

    /// Pages count from 1; any other number has no types.
    static const WardrobePage& Get(int page);
    /// 0 for a type that is not worn.
    static int Of(std::string_view type);
};

}  // namespace roam
