/*
 * Lays a line between two moving ends in each frame. `LateUpdate` copies tint and drawing order
 * from the surroundings, then passes both positions and directions to `Lay`, which computes the
 * points from its arguments alone. `Start` must have found the line and noted its colour first;
 * without a line nothing is drawn.
 */
#include "gadgets/tube_system.h"

#include <algorithm>

#include "core/scene_config.h"
#include "platform/render/shape_renderers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(TubeSystem);

namespace {

/// Fewer points give no spacing between the ends.
constexpr int kLeastPoints = 2;

// Zero when there is no object, which `Lay` reads as an end without a direction.
Vec2 Toward(Vec2 from, const Ref<Object>& to) {
    if (!to) return {};
    const Vec2 offset = to->Position().XY() - from;
    return offset.Normalized();
}

}  // namespace

void TubeSystem::Describe(Type<TubeSystem>& type) {
    type.Field("directionObject", &TubeSystem::directionObject);
    type.Field("endDirectionObject", &TubeSystem::endDirectionObject);
    type.Field("targetPoint", &TubeSystem::targetPoint);
    type.Field("tubeLength", &TubeSystem::tubeLength);
    type.Field("noFlexPoint", &TubeSystem::noFlexPoint);
    type.Field("segmentCount", &TubeSystem::segmentCount);
    type.Field("floatingAnimal", &TubeSystem::floatingAnimal);
    type.Field("useTint", &TubeSystem::useTint);
}

std::vector<Vec2> TubeSystem::Lay(Vec2 start, Vec2 target, Vec2 startDirection, Vec2 endDirection, float tubeLength,
                                  float noFlexPoint, int segmentCount) {
    // With fewer than two points, `count - 1` below would divide by zero or run negative.
    const int count = std::max(segmentCount, kLeastPoints);
    const Vec2 span = target - start;
    const float length = span.Length();
    // Half the slack: a tube of 10 over a distance of 6 gives 2. A tube shorter than the distance
    // gives 0, not an upward bow.
    const float sag = std::max((tubeLength - length) * 0.5f, 0.0f);
    // Fades from 1 when the ends meet to 0 at `noFlexPoint`: 6 of 10 gives 1 - 36 / 100 = 0.64, so
    // the middle hangs 0.64 * 2 = 1.28 deep. A `noFlexPoint` of 0 never reaches the division.
    const float flex = length < noFlexPoint ? 1 - length * length / (noFlexPoint * noFlexPoint) : 0;
    std::vector<Vec2> points(count);
    for (int i = 0; i < count; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(count - 1);
        const float bow = 1 - (2 * along - 1) * (2 * along - 1);  // A parabola, deepest halfway.
        Vec2 point = start + span * along - Vec2{0, bow * flex * sag};
        // The pull of the start's direction, strongest at the start: a quarter along, with a flex
        // of 0.64, it is 0.5625 * 0.64 = 0.36. The first point is left out, so the tube stays
        // fixed to its object.
        const float leave = (1 - along) * (1 - along) * flex;
        if (startDirection != Vec2{} && i > 0 && leave > 0) {
            point = point * (1 - leave) + (points[0] + startDirection * tubeLength * along) * leave;
        }
        // The same from the other end, with the last point held on the target.
        const float arrive = along * along * flex;
        if (endDirection != Vec2{} && i < count - 1 && arrive > 0) {
            point = point * (1 - arrive) + (target + endDirection * tubeLength * (1 - along)) * arrive;
        }
        points[i] = point;
    }
    return points;
}

void TubeSystem::Start() {
    line = object->Find<LineRenderer>();
    if (line) {
        // `Lay` gives world positions, so the line must not add its object's own place to them.
        line->inWorld = true;
        ownColor = line->color;
    }
}

void TubeSystem::LateUpdate() {
    if (!line) return;
    if (useTint) {
        // Starts from `ownColor` each time; multiplying the line's current colour would darken it
        // further with every frame.
        if (const Ref<SceneConfig> config = SceneConfig::Instance()) line->color = ownColor * config->lerpCol;
    }
    if (const Ref<Object> parent = object->Parent()) {
        if (const Ref<SpriteRenderer> sprite = parent->Find<SpriteRenderer>()) {
            line->sortingLayer = sprite->sortingLayer;
            // One step from the parent's sprite, read anew each frame so that the tube follows
            // when the parent changes its order.
            line->order = sprite->order + (floatingAnimal ? -1 : 1);
        }
    }
    if (!targetPoint) {
        // All the points in one place, so the line has no length to show.
        line->points.assign(std::max(segmentCount, kLeastPoints), Vec2{});
        return;
    }
    const Vec2 start = object->Position().XY();
    const Vec2 target = targetPoint->Position().XY();
    line->points = Lay(start, target, Toward(start, directionObject), Toward(target, endDirectionObject), tubeLength,
                       noFlexPoint, segmentCount);
}

}  // namespace roam
