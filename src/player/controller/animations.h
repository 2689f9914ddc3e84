#pragma once

namespace roam {

// The animations that more than one concern of the player controller plays.
inline constexpr char kSideIdle[] = "Basic idle";
inline constexpr char kSideWalk[] = "Basic - walk2";
inline constexpr char kSideSleep[] = "Basic - SLEEP";
inline constexpr char kSideJump[] = "Basic - jump";
inline constexpr char kFrontIdle[] = "idle basic";
inline constexpr char kFrontBounce[] = "balloon castle jump2";
inline constexpr char kFrontDance[] = "DANCE: GANGNAM";

}  // namespace roam
