#pragma once

#include <cmath>
#include <cstdint>

namespace roam {

inline constexpr float kPi = 3.14159265358979f;

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / kPi); }

/// Unlike std::clamp this is defined for crossed limits: `low` is tested first.
constexpr float Clamp(float value, float low, float high) { return value < low ? low : value > high ? high : value; }
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

/// -1 for negative numbers, else 1.
constexpr float Sign(float value) { return value < 0 ? -1.0f : 1.0f; }

constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
/// Lands exactly on `to` once `t` reaches 1.
constexpr float Lerp(float from, float to, float t) { return t >= 1 ? to : LerpUnclamped(from, to, Clamp01(t)); }
/// Where `value` lies between the two, as 0..1.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// One step of at most `maxStep`, landing exactly on `to`.
inline float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

/// Wraps into [0, length).
inline float Repeat(float value, float length) {
    const float wrapped = value - std::floor(value / length) * length;
    return wrapped < length && wrapped > 0 ? wrapped : 0;
}

/// Rises from 0 to `length`, falls back, and so on.
inline float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

/// The shortest turn from one angle to another, in (-180, 180] degrees.
inline float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

/// Drops the fraction. Numbers beyond an int saturate and NaN gives 0, where a cast would be undefined.
inline int TruncateToInt(double value) {
    constexpr double kLimit = 2147483647;
    return std::isnan(value) ? 0 : static_cast<int>(value < -kLimit ? -kLimit : value > kLimit ? kLimit : value);
}
/// Halves go to the even neighbour.
inline int RoundToInt(double value) { return TruncateToInt(std::nearbyint(value)); }
inline int FloorToInt(double value) { return TruncateToInt(std::floor(value)); }
inline int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }

/// A sum held at the ends of an int, where it would wrap round past them.
constexpr int AddSaturated(int a, int b) {
    const int64_t sum = int64_t{a} + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum);
}

}  // namespace roam
