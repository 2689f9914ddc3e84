/*
 * Describes a box by its lowest and highest corner and derives everything else from these two.
 * Nothing enforces that `min` lies below `max`: a crossed box simply counts as empty. Equality is
 * that of Vec2, so boxes whose corners differ by rounding compare equal.
 */
#pragma once

#include <array>

#include "platform/math/vector.h"

namespace roam {

/// An axis-aligned box. Its edges belong to it.
struct Rect {
    Vec2 min;
    Vec2 max;

    static constexpr Rect Around(Vec2 center, Vec2 size) { return {center - size / 2, center + size / 2}; }

    constexpr Vec2 Center() const { return (min + max) / 2; }
    constexpr Vec2 Size() const { return max - min; }
    constexpr float Width() const { return max.x - min.x; }
    constexpr float Height() const { return max.y - min.y; }

    /// Counter-clockwise from `min`.
    constexpr std::array<Vec2, 4> Corners() const { return {min, Vec2{max.x, min.y}, max, Vec2{min.x, max.y}}; }

    constexpr bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    // Boxes that only touch overlap too, as edges belong to both.
    constexpr bool Overlaps(const Rect& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y;
    }
    constexpr Rect Grown(float margin) const { return {min - Vec2{margin, margin}, max + Vec2{margin, margin}}; }
    /// The smallest box that also holds `point`.
    constexpr Rect Including(Vec2 point) const {
        return {{point.x < min.x ? point.x : min.x, point.y < min.y ? point.y : min.y},
                {point.x > max.x ? point.x : max.x, point.y > max.y ? point.y : max.y}};
    }
    // A default Rect is a point at the origin, not nothing, so including one stretches the result
    // to there.
    constexpr Rect Including(const Rect& other) const { return Including(other.min).Including(other.max); }
    /// The part that lies in `outer`, which may be empty.
    constexpr Rect Within(const Rect& outer) const {
        // A box wholly outside collapses onto the nearest edge: 0..2 within 5..8 becomes 5..5,
        // which IsEmpty reports.
        return {{Clamp(min.x, outer.min.x, outer.max.x), Clamp(min.y, outer.min.y, outer.max.y)},
                {Clamp(max.x, outer.min.x, outer.max.x), Clamp(max.y, outer.min.y, outer.max.y)}};
    }
    // A box without width or height is empty, although Contains still finds the points on it.
    constexpr bool IsEmpty() const { return !(max.x > min.x && max.y > min.y); }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace roam
