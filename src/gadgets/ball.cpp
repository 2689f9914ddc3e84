/*
 * Sends a tapped ball flying to a goal outdoors. The zone of a goal can hand over the target, the
 * arc and the speed when the ball enters it. Update takes each tap and lets Launch fix the start
 * and the end of a flight; Fly then moves the item a step each frame until it lands. `bFly` joins
 * these steps, and the item hooks answer from it.
 */
#include "gadgets/ball.h"

#include <algorithm>

#include "items/item/dollhouse_item.h"
#include "items/item_detector.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"

namespace roam {
namespace {

constexpr float kLandsWithin = 0.1f;

bool IsOnField(Vec2 point) {
    return std::ranges::any_of(Physics::AtPoint(point), [](const Ref<Collider>& ground) {
        return Contains(ground->object->name, "schoolyard");
    });
}

}  // namespace

bool DollhouseBall::IsItemInFlight(const DollhouseItem& item) const { return item.object == object && bFly; }

// A tap counts here as well, so the ball is already out of reach between the tap and the Update
// that takes it.
bool DollhouseBall::IsItemOutOfReach(const DollhouseItem& item) const {
    return item.object == object && (bFly || item.isTapped);
}

void DollhouseBall::OnItemEnteredZone(DollhouseItem& item, Object& zone) {
    const Ref<dollhouseItemDetector> goal = zone.Find<dollhouseItemDetector>();
    const bool isBall =
        item.category == DollhouseItemCategory::BALL || item.category == DollhouseItemCategory::BADMINTON;
    if (item.object != object || !goal || !goal->isSchoolyard || !isBall) return;
    targetObject = goal->ballTargetObject;
    targetArea = goal->ballTargetAreas;
    targetAnimator = goal->ballTargetAnimator;
    arc = goal->ballArc;
    bModifySpeedWithDistance = goal->ballModifyWithDistance;
    speed = goal->ballSpeed;
}

ROAM_COMPONENT(DollhouseBall);

void DollhouseBall::Describe(Type<DollhouseBall>& type) {
    type.Field("sprite", &DollhouseBall::sprite).Required();
    type.Field("targetObject", &DollhouseBall::targetObject);
    type.Field("targetArea", &DollhouseBall::targetArea);
    type.Field("targetAnimator", &DollhouseBall::targetAnimator);
    type.Field("arc", &DollhouseBall::arc);
    type.Field("speed", &DollhouseBall::speed);
    type.Field("bModifySpeedWithDistance", &DollhouseBall::bModifySpeedWithDistance);
    type.Field("minDistanceFromTarget", &DollhouseBall::minDistanceFromTarget);
    type.Field("bFly", &DollhouseBall::bFly).InspectOnly();
}

void DollhouseBall::Update() {
    DollhouseItem& item = *object->Find<DollhouseItem>();
    // The tap is cleared before the checks, so one made indoors or without a goal is dropped and
    // not saved for later.
    const bool tapped = std::exchange(item.isTapped, false);
    if (!NetworkRoomManager::IsOutdoors() || (!targetObject && targetArea.empty())) return;
    if (tapped && !bFly) Launch(item);
    if (bFly) Fly(item);
}

void DollhouseBall::Launch(DollhouseItem& item) {
    if (item.attachedToDoll) item.attachedToDoll->RemoveAttachedItem(&item);
    item.attachedToDoll = nullptr;
    startPos = object->Position();
    if (!IsOnField(startPos.XY())) return;

    Vec3 scatter;
    if (!targetArea.empty()) {
        targetObject = std::ranges::max(
            targetArea, {}, [this](const Ref<Object>& area) { return Distance(area->Position(), startPos); });
        scatter = {Random::Real(-1.5f, 1.5f), Random::Real(-1, 1)};
    }
    targetPos = (targetObject->Position() + scatter).WithZ(startPos.z);
    // A goal that is too near starts no flight, which also keeps the length that Fly divides by
    // above zero.
    bFly = Distance(startPos, targetPos) > std::max(minDistanceFromTarget, kLandsWithin);
}

void DollhouseBall::Fly(DollhouseItem& item) {
    const Vec3 position = object->Position();
    if (Distance(position.XY(), targetPos.XY()) > kLandsWithin) {
        const float length = Distance(startPos, targetPos);
        // With the distance counted in, a speed of 0.5 covers 8 units at 4 a second and 2 units at
        // 1, both in two seconds.
        const float step = speed * (bModifySpeedWithDistance ? length : 1) * Time::Delta();
        item.targetPosition = MoveTowards(item.targetPosition, targetPos, step);
        // The height is a parabola: a quarter of the way along, `fromMiddle` is -0.5 and the
        // picture stands at 0.75 of `arc`; halfway it reaches the full `arc`.
        const float fromMiddle = 2 * Distance(startPos, position) / length - 1;
        return sprite->SetPosition(position + Vec3{0, (1 - fromMiddle * fromMiddle) * arc});
    }
    sprite->SetPosition(position);
    if (targetAnimator) targetAnimator->SetTrigger("fire");
    // Cleared before the drop, so that IsItemInFlight no longer claims the ball while it is put
    // down.
    bFly = false;
    item.DropToGround(!targetArea.empty());
    item.OnPlaced();
}

}  // namespace roam
