/*
 * Drives a bicycle while a doll sits on its seat. Update compares the seat with `isRidden`, and on
 * each change SetRidden switches between the item, which is enabled while the bicycle stands, and
 * the ride, in which Ride moves the object itself. At an obstacle Ride calls GetOff and TurnRound;
 * as the seat is then free, the next Update ends the ride through SetRidden.
 */
#include "gadgets/bicycle.h"

#include <algorithm>

#include "avatar/character_renderer.h"
#include "core/layers.h"
#include "items/item/dollhouse_item.h"
#include "items/place.h"
#include "items/surface.h"
#include "platform/audio/sound_source.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/bike_shelter.h"

namespace roam {
namespace {

constexpr float kSecondsAFrame = 0.15f;
constexpr float kLookAhead = 0.33f;
constexpr float kStepDown = 2;

// Items do not stop a bicycle: triggers are passed over, and so is a collider that has a
// DollhouseItem among its parents.
bool IsObstacleAt(Vec2 point) {
    return std::ranges::any_of(Physics::AtPoint(point, LayerBit(kDefaultLayer)), [](const Ref<Collider>& found) {
        return !found->isTrigger && !found->object->FindInParents<DollhouseItem>();
    });
}

}  // namespace

bool DollhouseBicycle::HoldsItemInPlace(const DollhouseItem& item) const {
    return item.object == object && bike_base && bike_base->bike == &item;
}

ROAM_COMPONENT(DollhouseBicycle);

void DollhouseBicycle::Describe(Type<DollhouseBicycle>& type) {
    type.Field("animationFrames", &DollhouseBicycle::animationFrames).Required();
    type.Field("stoppedFrame", &DollhouseBicycle::stoppedFrame).Required();
    type.Field("setSpecialAnim", &DollhouseBicycle::setSpecialAnim);
    type.Field("activeSound", &DollhouseBicycle::activeSound);
    type.Field("bike_base", &DollhouseBicycle::bike_base);
    type.Field("isRidden", &DollhouseBicycle::isRidden).InspectOnly();
    type.Field("isHeadingUp", &DollhouseBicycle::isHeadingUp).InspectOnly();
}

void DollhouseBicycle::Start() {
    seat = object->FindInChildren<DollhouseSurface>();
    if (activeSound) activeSound->SetEnabled(false);
}

void DollhouseBicycle::Update() {
    const bool ridden = seat->isOccupiedSitting && seat->occupiedBy;
    if (ridden != isRidden) SetRidden(ridden);
    if (isRidden) Ride();
    if (const Ref<Place> place = object->FindInChildren<Place>()) place->object->SetLocalScale(object->LocalScale());
}

void DollhouseBicycle::SetRidden(bool ridden) {
    isRidden = ridden;
    const Ref<DollhouseItem> item = object->Find<DollhouseItem>();
    // The item gets the present position as its target, so that it does not make for an older one
    // when it is enabled again after the ride.
    item->targetPosition = object->Position();
    item->SetEnabled(!ridden);
    object->Find<Collider>()->SetEnabled(!ridden);
    if (activeSound) activeSound->SetEnabled(ridden);
    if (!ridden) return item->Show(stoppedFrame);

    speed = Random::Real(0.75f, 1.5f);
    const Ref<CharacterRenderer> look = seat->occupiedBy->Find<CharacterRenderer>();
    if (look && !setSpecialAnim.empty()) look->PlaySpecialAnim(setSpecialAnim, false, true);
}

void DollhouseBicycle::Ride() {
    animationTimer += Time::Delta();
    // At 0.15 seconds a picture, a timer of 0.62 gives 4, which with four pictures is number 0
    // again. The list must not be empty.
    object->Find<DollhouseItem>()->Show(
        animationFrames[FloorToInt(animationTimer / kSecondsAFrame) % animationFrames.size()]);
    // Two units across for one up or down, about 2.24 long, so a `speed` of 1 covers 2.24 units a
    // second.
    const Vec2 heading{object->LocalScale().x < 0 ? 2.0f : -2.0f, isHeadingUp ? 1.0f : -1.0f};
    object->SetPosition(object->Position() + heading * (speed * Time::Delta()));
    // Looks 0.66 across and 0.33 up or down from the new position, whatever the speed.
    if (!IsObstacleAt(object->Position().XY() + heading * kLookAhead)) return;
    GetOff();
    TurnRound();
}

// Both signs change together, so a heading of (-2, -1) becomes (2, 1), straight back along the
// same diagonal.
void DollhouseBicycle::TurnRound() {
    const Vec3 scale = object->LocalScale();
    object->SetLocalScale({-scale.x, scale.y, scale.z});
    isHeadingUp = !isHeadingUp;
    const Ref<DollhouseItem> item = object->Find<DollhouseItem>();
    item->originalScale.x = -item->originalScale.x;  // Or an easing back to its scale would turn it again.
}

// Does nothing when nobody sits. The rider is taken off the seat, moved 2 units lower, then
// dropped and placed as after a drag; the seat is freed only after that.
void DollhouseBicycle::GetOff() {
    if (!seat->occupiedBy) return;
    const Ref<DollhouseItem> rider = seat->occupiedBy->Find<DollhouseItem>();
    rider->attachedToSurface = nullptr;
    rider->JumpTo(rider->object->Position() - Vec3{0, kStepDown});

    // The rider must not land on the seat again.
    const Ref<Collider> saddle = seat->object->Find<Collider>();
    saddle->SetEnabled(false);
    rider->OnDrag();
    rider->DropToGround();
    rider->OnPlaced();
    saddle->SetEnabled(true);
    seat->Free();
    if (const Ref<Place> place = object->FindInChildren<Place>()) place->isOccupied = false;
}

}  // namespace roam
