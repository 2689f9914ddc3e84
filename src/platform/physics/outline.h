#pragma once

#include <vector>

#include "platform/math/rect.h"

namespace roam {

/// The form of a collider, in its object's space.
struct Outline {
    enum class Kind { Circle, Polygon, Line };

    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  ///< A circle's centre, a polygon's corners in either order, or a line's joints.
    float radius = 0;

    static Outline Box(const Rect& box) {
        return {Kind::Polygon, {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}}};
    }
};

}  // namespace roam
