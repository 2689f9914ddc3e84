#pragma once

namespace roam {

// The object layers, as listed in content/physics.yaml.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kItemLayer = 8;
inline constexpr int kDollLayer = 9;
inline constexpr int kTouchZoneLayer = 10;
inline constexpr int kOutdoorGroundLayer = 12;
inline constexpr int kWalkerLayer = 13;
inline constexpr int kFallingBallLayer = 20;

}  // namespace roam
