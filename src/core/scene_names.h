#pragma once

namespace roam {

// The scenes that the game's rules know by name.
inline constexpr char kTitleScene[] = "main";
inline constexpr char kTownScene[] = "dollhouse_town";
inline constexpr char kTreehouseScene[] = "treehouse";

}  // namespace roam
