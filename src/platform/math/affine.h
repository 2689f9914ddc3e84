#pragma once

#include "platform/math/rect.h"

namespace roam {

/// A 2D transform, given by where it takes the two axes and the origin.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    /// Scales, then turns counter-clockwise, then moves.
    static Affine From(Vec2 position, float degrees = 0, Vec2 scale = {1, 1}) {
        const Vec2 along = degrees == 0 ? Vec2{1, 0} : Vec2{1, 0}.Rotated(degrees);
        return {along * scale.x, Vec2{-along.y, along.x} * scale.y, position};
    }

    constexpr Vec2 Direction(Vec2 vector) const { return xAxis * vector.x + yAxis * vector.y; }
    constexpr Vec2 Point(Vec2 point) const { return Direction(point) + origin; }
    /// The axis-aligned box around a transformed one.
    constexpr Rect Bounds(const Rect& box) const {
        return Rect{Point(box.min), Point(box.min)}
            .Including(Point(box.max))
            .Including(Point({box.min.x, box.max.y}))
            .Including(Point({box.max.x, box.min.y}));
    }

    /// Applies `inner` first.
    constexpr Affine operator*(const Affine& inner) const {
        return {Direction(inner.xAxis), Direction(inner.yAxis), Point(inner.origin)};
    }
    /// Negative when the transform mirrors, zero when it flattens.
    constexpr float Determinant() const { return Cross(xAxis, yAxis); }
    /// The inverse of a flattening transform takes everything to the origin.
    constexpr Affine Inverse() const {
        const float determinant = Determinant();
        if (determinant < 1e-30f && determinant > -1e-30f) return {{}, {}, {}};
        Affine inverse{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
        inverse.origin = -inverse.Direction(origin);
        return inverse;
    }
};

}  // namespace roam
