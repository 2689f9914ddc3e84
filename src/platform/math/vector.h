/*
 * Gives the 2D and 3D vectors and the arithmetic on them, built on the scalar helpers. Vec2 does
 * the planar work, with angles in degrees, while Vec3 adds a `z`. As a Vec2 widens by itself,
 * adding one to a Vec3 leaves its `z` alone. Comparison has a tolerance in both types, and
 * Normalized leans on it to recognise a vector without direction.
 */
#pragma once

#include "platform/math/scalar.h"

namespace roam {

/// Vectors closer than the root of this compare equal.
inline constexpr float kSameSquaredDistance = 1e-10f;

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }
    // True below a distance of about 0.00001, whatever the size of the vectors. It is therefore
    // not transitive: many steps, each equal to the last, can add up to a real difference. A NaN
    // equals nothing, not even itself.
    constexpr bool operator==(Vec2 other) const { return (*this - other).SquaredLength() < kSameSquaredDistance; }

    constexpr float SquaredLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SquaredLength()); }
    /// Zero for a vector too short to have a direction.
    Vec2 Normalized() const { return *this == Vec2{} ? Vec2{} : *this / Length(); }
    /// Counter-clockwise from the x axis, in degrees.
    float Angle() const { return Degrees(std::atan2(y, x)); }
    // Counter-clockwise for positive degrees: {1, 0} turned by 90 gives {0, 1}, but for rounding.
    Vec2 Rotated(float degrees) const {
        const float cosine = std::cos(Radians(degrees));
        const float sine = std::sin(Radians(degrees));
        return {x * cosine - y * sine, x * sine + y * cosine};
    }
};

/// A Vec2 widens to a Vec3 by itself; the way back is spelled `XY()`.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    // Left implicit on purpose of the widening: a Vec2 can be passed wherever a Vec3 is taken, and
    // lands at `z` 0.
    constexpr Vec3(Vec2 xy, float z = 0) : x(xy.x), y(xy.y), z(z) {}

    constexpr Vec2 XY() const { return {x, y}; }
    constexpr Vec3 WithX(float value) const { return {value, y, z}; }
    constexpr Vec3 WithY(float value) const { return {x, value, z}; }
    constexpr Vec3 WithZ(float value) const { return {x, y, value}; }

    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vec3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vec3& operator+=(Vec3 other) { return *this = *this + other; }
    constexpr Vec3& operator-=(Vec3 other) { return *this = *this - other; }
    constexpr Vec3& operator*=(float factor) { return *this = *this * factor; }
    constexpr bool operator==(const Vec3& other) const {
        return (*this - other).SquaredLength() < kSameSquaredDistance;
    }

    constexpr float SquaredLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SquaredLength()); }
    /// Zero for a vector too short to have a direction.
    Vec3 Normalized() const { return *this == Vec3{} ? Vec3{} : *this / Length(); }
};

inline constexpr Vec3 kUnitScale{1, 1, 1};

constexpr Vec2 operator*(float factor, Vec2 vector) { return vector * factor; }
constexpr Vec3 operator*(float factor, Vec3 vector) { return vector * factor; }

constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when `b` lies counter-clockwise of `a`, negative when clockwise, zero when they are
// parallel: {1, 0} and {0, 1} give 1.
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// Component by component.
constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

// `t` is held to 0..1 by the scalar Lerp, and at 1 the result is exactly `to`.
constexpr Vec2 Lerp(Vec2 from, Vec2 to, float t) { return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)}; }
constexpr Vec3 Lerp(Vec3 from, Vec3 to, float t) { return {Lerp(from.XY(), to.XY(), t), Lerp(from.z, to.z, t)}; }

/// One step of at most `maxStep`, landing exactly on `to`.
inline Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = Distance(from, to);
    // From 0 to 10 with a step of 3 the factor is 0.3, which gives 3. The test for zero matters
    // when `maxStep` is negative: the first test then fails even at the goal, and the division
    // would be by zero.
    return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}
// The conversions must be spelled out: with plain Vec2 arguments the call would choose this same
// overload and never return.
inline Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) { return MoveTowards(Vec3(from), Vec3(to), maxStep).XY(); }

}  // namespace roam
