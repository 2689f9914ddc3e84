/*
 * Drives a vacuum around its floor in a loop of picking a spot, moving there and picking again.
 * targetPosition is the position it keeps for itself and writes to the object each frame, while
 * mainTarget is the goal, set by Update on arrival and replaced by LookAhead when an item is in
 * front. With the switch off it stays put.
 */
#include "gadgets/roomba.h"

#include <algorithm>

#include "items/item/item_state.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/hotspot.h"

namespace roam {
namespace {

constexpr float kBaseSpeed = 2;  // Units a second, besides the share of the way left.
constexpr float kDistanceShare = 0.5f;

}  // namespace

ROAM_COMPONENT(roomba);

void roomba::Describe(Type<roomba>& type) {
    type.Field("mainTarget", &roomba::mainTarget).InspectOnly();
    type.Field("targetPosition", &roomba::targetPosition).InspectOnly();
    type.Field("roombasurface", &roomba::roombasurface).Required();
    type.Field("linked_trigger", &roomba::linked_trigger).Required();
    type.Field("raycast_delay", &roomba::raycast_delay);
    type.Field("time_", &roomba::time_).InspectOnly();
}

void roomba::Start() { mainTarget = targetPosition = object->Position(); }

// At 0 degrees the spot is 7 units to the right; at 90 degrees it is only 7 * 0.2 = 1.4 up.
Vec3 roomba::Candidate(float degrees) const {
    const Vec2 step = Vec2{kStride, 0}.Rotated(degrees);
    return targetPosition + Vec3{step.x, step.y * kDepthShare, 0};
}

// The picture faces left at a positive x scale, so a mirrored one faces right.
bool roomba::FacingRight() const { return object->LocalScale().x < 0; }

float roomba::Width() const {
    const Ref<SpriteRenderer> picture = object->FindInChildren<SpriteRenderer>();
    return (picture ? picture->Bounds().Width() / 2 : 0) + kReach;
}

Vec3 roomba::TurnBack(bool facingRight, float width) const {
    const Vec3 at = object->Position();
    Vec3 back{at.x + (facingRight ? -2 : 2) * width, at.y, at.z};
    const Ref<PolygonCollider> floor = roombasurface ? roombasurface->Find<PolygonCollider>() : nullptr;
    // minmax needs at least one point.
    if (!floor || floor->Points().empty()) return back;
    const float floorX = roombasurface->Position().x;
    const auto [least, most] = std::ranges::minmax(floor->Points(), {}, &Vec2::x);
    if (facingRight) {
        back.x = std::max(back.x, least.x + floorX + width / 2);
    } else {
        back.x = std::min(back.x, most.x + floorX - width / 2);
    }
    return back;
}

void roomba::Update() {
    time_ += Time::Delta();
    if (!linked_trigger || !roombasurface || !linked_trigger->isActive) return;

    if ((targetPosition - mainTarget).SquaredLength() < kArrived) {
        const Vec3 candidate = Candidate(Random::Real(-180, 180));
        // A candidate off the floor leaves mainTarget as it is, so the next frame draws again.
        for (const Ref<Collider>& found : Physics::AtPoint(candidate.XY())) {
            if (found->object != roombasurface) continue;
            mainTarget = candidate;
            break;
        }
    } else {
        const float width = Width();
        if (time_ >= raycast_delay) LookAhead(width);
        // From 7 units away it moves at 0.5 * 7 + 2 = 5.5 units a second and slows to about 2; the
        // fixed part makes sure that it arrives.
        const float step = Time::Delta() * (kDistanceShare * Distance(targetPosition, mainTarget) + kBaseSpeed);
        targetPosition = MoveTowards(targetPosition, mainTarget, step);
        const Vec3 scale = object->LocalScale();
        const bool headingLeft = targetPosition.x > mainTarget.x;
        if ((headingLeft && scale.x < 0) || (!headingLeft && scale.x > 0)) {
            object->SetLocalScale({-scale.x, scale.y, scale.z});
        }
    }
    object->SetPosition(targetPosition);
}

void roomba::LookAhead(float width) {
    const bool facingRight = FacingRight();
    const Ref<SpriteRenderer> picture = object->FindInChildren<SpriteRenderer>();
    const float halfHeight = picture ? picture->Bounds().Height() / 2 : 0;
    const Vec3 at = object->Position();
    // Probes a single point, Width() ahead and half the picture's height above the object's
    // position.
    const Vec2 ahead{at.x + (facingRight ? width : -width), at.y + halfHeight};
    for (const Ref<Collider>& found : Physics::AtPoint(ahead)) {
        if (item_state::ItemOf(*found->object)) mainTarget = TurnBack(facingRight, width);
    }
    time_ = 0;
}

}  // namespace roam
