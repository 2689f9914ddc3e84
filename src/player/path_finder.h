#pragma once

#include <vector>

#include "platform/math/vector.h"

namespace roam {

/// A way round whatever is solid on the default layer.
struct PlannedWalk {
    Vec3 goal;  ///< The target, drawn back towards the walker when it lies in an obstacle.
    /// Short steps, and last the goal. Empty when the line is clear, and when no way was found.
    std::vector<Vec3> points;
};

/// Feels its way along obstacles by the left and by the right, and takes the shorter.
PlannedWalk PlanWalk(Vec2 from, Vec2 target);

}  // namespace roam
