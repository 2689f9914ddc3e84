/*
 * Answers queries about colliders and drives the fixed step, on a single world that lives from
 * Start to Stop. A query narrows the colliders by an area in the index and leaves the exact
 * decision to their figures. Step runs the simulation and hands its contacts to the reporter.
 */
#include "platform/physics/physics.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/resources/node.h"
#include "platform/scene/time.h"

namespace roam {
namespace {

std::optional<PhysicsWorld> world;

std::vector<Ref<Collider>> Search(const Rect& area, LayerMask layers, const ColliderIndex::Test& test) {
    std::vector<Ref<Collider>> colliders;
    for (const ColliderEntry* entry : PhysicsWorld::Get().index.Search(area, layers, test)) {
        colliders.emplace_back(entry->collider);
    }
    return colliders;
}

std::vector<Ref<Collider>> Overlapping(const Outline& outline, LayerMask layers) {
    // The probe is built in world coordinates and compared with figures that are there already.
    const Figure probe(outline, {});
    // A probe too small to have an area is as good as a point.
    if (probe.Pieces().empty()) return Physics::AtPoint(outline.points[0], layers);
    return Search(probe.Bounds(), layers, [&](const ColliderEntry& entry) { return entry.figure.Overlaps(probe); });
}

}  // namespace

// Throws std::bad_optional_access when there is no world, so queries belong between Start and
// Stop.
PhysicsWorld& PhysicsWorld::Get() { return world.value(); }

std::vector<Ref<Collider>> Physics::AtPoint(Vec2 point, LayerMask layers) {
    return Search({point, point}, layers, [point](const ColliderEntry& entry) { return entry.figure.Contains(point); });
}

std::vector<RayHit> Physics::Ray(Vec2 origin, Vec2 direction, float length, LayerMask layers) {
    direction = direction.Normalized();
    // A negative length becomes 0, which still hits what holds the origin.
    length = Clamp(length, 0, kFar);
    const Rect area = Rect{origin, origin}.Including(origin + direction * length);
    std::vector<RayHit> hits;
    // The area is the box around the whole ray, much of which a slanted ray never touches, so Cast
    // decides below.
    for (const ColliderEntry* near : PhysicsWorld::Get().index.Search(area, layers, [](auto&) { return true; })) {
        if (const auto entry = near->figure.Cast(origin, direction, length)) {
            hits.push_back({near->collider, near->collider->object, origin + direction * entry->distance, entry->normal,
                            entry->distance});
        }
    }
    // Stable, so colliders at equal distance keep the index's front-to-back order, such as several
    // that hold the origin at distance 0.
    std::ranges::stable_sort(hits, {}, &RayHit::distance);
    return hits;
}

std::vector<Ref<Collider>> Physics::InCircle(Vec2 center, float radius, LayerMask layers) {
    return Overlapping({Outline::Kind::Circle, {center}, radius}, layers);
}

std::vector<Ref<Collider>> Physics::InBox(const Rect& box, LayerMask layers) {
    return Overlapping(Outline::Box(box), layers);
}

void Physics::Start() {
    world.emplace();
    try {
        // If loading throws, nothing is assigned: the matrix keeps no layers apart and the world
        // runs on.
        world->layers = LayerMatrix::Load();
    } catch (const ContentError& error) {
        Log::Error(error.what());
    }
}

void Physics::Step() {
    // Must come before the report, which compares the contacts of this very step with those of the
    // last.
    std::vector<Meeting> contacts = world->simulation.Step(world->index, Time::kFixedStep);
    world->reporter.Report(world->index, world->layers, std::move(contacts));
}

void Physics::Stop() { world.reset(); }

}  // namespace roam
