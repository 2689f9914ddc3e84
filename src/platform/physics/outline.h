#pragma once

#include <vector>

#include "platform/math/vector.h"

namespace roam {

/// The form of a collider, in its object's space.
struct Outline {
    enum class Kind { Circle, Polygon, Line };

    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  ///< A circle's centre, a polygon's corners in either order, or a line's joints.
    float radius = 0;
};

}  // namespace roam
