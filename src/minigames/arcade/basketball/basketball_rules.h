#pragma once

#include "platform/math/vector.h"

namespace roam::basketball {

/// Swipes shorter than this, when the finger is lifted, throw nothing. Pixels.
inline constexpr float kShortestSwipe = 30;
/// A finger that has travelled this far throws at once, without waiting to be lifted. Pixels.
inline constexpr float kLongestSwipe = 120;
/// A throw rises at least this steeply: the sine of 30 degrees.
inline constexpr float kSteepestRejected = 0.5f;
/// Sideways swipes throw sideways at this share of their slant, so that a slanted flick still reaches a hoop.
inline constexpr float kSidewaysShare = 0.4f;
/// Impulse bounds. A slanted swipe may go harder, for it has further to fly.
inline constexpr float kSlowestThrow = 760;
inline constexpr float kFastestStraightThrow = 820;
inline constexpr float kSlantBonus = 400;

/// What a swipe turns into.
struct Throw {
    bool accepted = false;  ///< False for a swipe that does not rise steeply enough.
    Vec2 direction;         ///< The slant, with its sideways part scaled down.
    float speed = 0;        ///< Pixels a second, clamped.
    int force = 0;          ///< The impulse's strength.
};

/// From the pointer's start and end in pixels, y up, and the swipe's duration in seconds.
Throw ThrowOf(Vec2 start, Vec2 end, float seconds);

/// The solo coin tally after a single-hoop basket of the local player at that level.
int ResultAfterBasket(int result, int level);

/// A level is due at every multiple of five up to this score.
inline constexpr int kLastLevelScore = 75;
/// From this score on, paired hoops are played and the ball always starts at the middle spot.
inline constexpr int kPairedHoopsScore = 45;
inline constexpr int kThreeHoopsScore = 75;
inline constexpr int kLevelEvery = 5;

/// The score reached by this basket asks for the next level.
constexpr bool IsLevelScore(int score) { return score > 0 && score <= kLastLevelScore && score % kLevelEvery == 0; }

/// Coins of a solo round: 1.2 a result point, and never nothing.
int SoloCoins(int result);

}  // namespace roam::basketball
