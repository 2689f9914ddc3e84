/*
 * Plans a walk by taking half-unit steps towards the goal and turning aside wherever something
 * solid is near. PlanWalk first pulls the goal out of obstacles, then runs FeelTheWay once for
 * each turning direction and compares the lengths. Colliders that are triggers do not block.
 */
#include "player/path_finder.h"
#include <optional>
#include "core/layers.h"
#include "platform/log.h"
#include "platform/physics/physics.h"

namespace roam {

namespace {

constexpr float kStep = 0.5f;
constexpr float kClearance = 0.5f;
constexpr float kNearestGoal = 2;  // A goal is drawn back no closer to the walker than this.
constexpr int kMostSteps = 100;
constexpr float kTurn = 5;  // Degrees.
// Turns 0 to 71 of 5 degrees cover 0 to 355, a full circle without trying any direction twice.
constexpr int kMostTurns = 71;
constexpr size_t kClosingPoints = 3;
constexpr LayerMask kObstacles = LayerBit(kDefaultLayer);

bool IsFreePath(Vec2 a, Vec2 b) {
    for (const RayHit& hit : Physics::Ray(a, (b - a).Normalized(), Distance(a, b), kObstacles)) {
        if (!hit.collider->isTrigger) return false;
    }
    return true;
}

bool IsFreeAround(Vec2 point) {
    for (const Ref<Collider>& collider : Physics::InCircle(point, kClearance, kObstacles)) {
        if (!collider->isTrigger) return false;
    }
    return true;
}

std::optional<Vec2> FirstFreeDirection(Vec2 position, Vec2 direction, float turn) {
    for (int turns = 0; turns <= kMostTurns; ++turns) {
        const Vec2 turned = direction.Rotated(turn * turns);
        if (IsFreeAround(position + turned * kStep)) return turned;
    }
    return std::nullopt;
}

/// Always turns the same way when blocked. Nothing when that does not lead to a clear line to the goal.
std::optional<std::vector<Vec3>> FeelTheWay(Vec2 position, Vec2 goal, float turn) {
    std::vector<Vec3> points;
    Vec2 direction = (goal - position).Normalized();
    // The second test looks along the last step taken, so the first closing point is known to have
    // clearance.
    while (!IsFreePath(position, goal) || !IsFreeAround(position + direction * kStep)) {
        if (points.size() == kMostSteps) {
            Log::Debug("No path found.");
            return std::nullopt;
        }
        // Each step aims at the goal afresh, so the walker bends back towards it as soon as the
        // obstacle allows.
        const std::optional<Vec2> free = FirstFreeDirection(position, (goal - position).Normalized(), turn);
        if (!free) {
            Log::Debug("No path step found.");
            return std::nullopt;
        }
        direction = *free;
        position += direction * kStep;
        points.push_back(position);
    }
    // Two more steps clear the corner.
    if (!points.empty()) points.insert(points.end(), {position + direction * kStep, position + direction, goal});
    return points;
}

}  // namespace

PlannedWalk PlanWalk(Vec2 from, Vec2 target) {
    Vec2 goal = target;
    while (!IsFreeAround(goal) && Distance(goal, from) > kNearestGoal) goal = MoveTowards(goal, from, kStep);

    const auto left = FeelTheWay(from, goal, kTurn);
    // An empty left path means a clear line, so the right need not be tried.
    if (left && left->empty()) return {goal, {}};
    const auto right = FeelTheWay(from, goal, -kTurn);
    // Left must be shorter by more than the closing points: 10 against 14 goes left, 10 against 13
    // goes right.
    if (left && (!right || left->size() + kClosingPoints < right->size())) return {goal, *left};
    return {goal, right.value_or(std::vector<Vec3>())};
}

}  // namespace roam
