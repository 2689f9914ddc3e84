/*
 * Moves an item frame by frame toward the target position, angle and scale set on it, and derives
 * velocity and drawing elevation from where it is. MoveTowardTarget chooses between falling,
 * flying, easing and snapping, and a fall that drops below the target height goes through Land,
 * which bounces, breaks or settles the item. FollowPin instead carries an attached item along with
 * its surface and sends it home when the pin no longer holds. EaseScale changes just the stored
 * factor, which ApplyScale then writes to the object. ApplyElevation measures the height left
 * above the target, so it reflects this frame's move when it runs after it.
 */
#include "avatar/customization_matrix.h"
#include "items/depth_sorter.h"
#include "items/fluid.h"
#include "items/item/frame_steps.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"

namespace roam {

namespace {

// Rates are the share of the remaining way that is gone in a second.
constexpr float kEaseRate = 8;
constexpr float kScaleRate = 16;
constexpr float kTrashRate = 4;
constexpr float kVelocityRate = 4;
constexpr float kThrowRate = 0.8f;

constexpr float kLiftedDollScale = 1.1f;
constexpr float kLiftedItemScale = 1.2f;
constexpr float kTownMenuScale = 1.35f;
constexpr float kTrashedScale = 0.005f;

constexpr float kGravity = -48;
constexpr float kBreakingSpeed = 20;
constexpr float kRestingSpeed = 1;
constexpr float kQuietestBounce = 0.1f;
constexpr float kThrowArc = 0.35f;
constexpr Vec3 kStainOffset{0, -0.25f, 0};

// Being trashed outranks all other cases, so a held item that is thrown away still shrinks. The
// factors at the end multiply whatever was chosen.
float TargetScale(const DollhouseItem& item, bool growingIn) {
    const bool outdoors = NetworkRoomManager::IsOutdoors();
    float scale = 1;
    if (item.trashed) {
        scale = kTrashedScale;
    } else if (item.isDoll) {
        // A held doll on the outdoor menu bar aims at 1.1 and not 1.35, because the hold is tested
        // first; the town scale is multiplied in afterwards.
        scale = item.lockedByOther ? kLiftedDollScale : item.onMenuBar && outdoors ? kTownMenuScale : 1;
    } else if (!growingIn && item.lockedByOther && item.dragType == DragType::DEFAULT) {
        scale = kLiftedItemScale;
    }
    if (item.attachedToDoll) scale *= item.faceAttachScaleFactor;
    return item.isDoll && outdoors ? scale * kTownScale : scale;
}

/// Parts with an offset are ordered along with the main sorter, so they change their depth point with it.
void SortBy(DollhouseItem& item, depthsortobject& main, Ref<Object> point) {
    main.depthPoint = point;
    for (const Ref<depthsortobject>& part : item.object->FindAllInChildren<depthsortobject>()) {
        if (part->orderOffset != 0) part->depthPoint = point;
    }
}

// Leaves a stain in the fluid's colour unless the item is untouched, its frame equals the number
// of frames, or the fill is 0. The fill is emptied in either case, so a second call makes no
// second stain.
void Spill(DollhouseItem& item, DollhouseFluid& fluid) {
    const bool wasFilled = item.currentSprite != kUntouched && item.currentSprite != Count(item.spriteAnim);
    if (wasFilled && item.stainEffect && fluid.fill > 0) {
        const Ref<Object> stain = Instantiate(item.stainEffect, {.parent = item.object});
        stain->SetLocalPosition(kStainOffset);
        if (const Ref<SpriteRenderer> puddle = stain->Find<SpriteRenderer>()) puddle->color = fluid.fluidColor;
        const Ref<depthsortobject> sorter = stain->Find<depthsortobject>();
        const Ref<depthsortobject> own = item.object->Find<depthsortobject>();
        // The stain takes the item's own elevation, so the two are ordered as if at the same
        // height.
        if (sorter && own) sorter->elevation = own->elevation;
    }
    fluid.fill = 0;
    item.currentSprite = item.LastFrame();
}

void Break(DollhouseItem& item) {
    item.isBroken = true;
    item.consumable = false;
    item.cannotReturn = true;
    if (const Ref<Collider> collider = item.object->Find<Collider>()) collider->SetEnabled(false);
    if (const Ref<Animator> animator = item.object->Find<Animator>()) {
        animator->SetTrigger("broken");
        animator->SetEnabled(false);
    }
    if (const Ref<DollhouseFluid> fluid = item.object->FindInChildren<DollhouseFluid>()) Spill(item, *fluid);
    item.Show(item.brokenSprite);
    PlayAt(item, item.breakSound);
    if (item.hideIfBroken) item.hideIfBroken->SetActive(false);
}

// Handles one contact with the target height; Fall calls it again for each bounce.
void Land(DollhouseItem& item) {
    item.restSoundDue = false;
    // Must run before the bounce below, since it judges the impact speed. At a gravity scale of 1
    // an item passes a speed of 20 after falling about 4.2 units from rest.
    if (item.velocity.Length() > kBreakingSpeed && item.brokenSprite && item.cookTimer == 0) Break(item);
    // The sign turns the fall into a rise: with a bounciness of 0.5, a landing at -10 leaves at
    // +5.
    item.velocity *= -item.physicsBounciness;

    if (!item.attachedToDoll) {
        if (item.dropVolume > kQuietestBounce) PlayAt(item, item.dropSound, item.dropVolume);
    } else if (const Ref<CustomizationMatrix> sounds = CustomizationMatrix::Instance()) {
        PlayAt(item, sounds->clipDefaultPutInHand);
    }
    // With a falloff of 0.5, successive bounces sound at 1, 0.5, 0.25 and 0.125, and the next one,
    // at 0.0625, is too quiet to be played.
    item.dropVolume *= item.dropVolumeFalloff;

    // In long frames gravity alone would give every landing enough speed for another bounce.
    const float gainedInAFrame = -kGravity * item.gravityScale * Time::Delta();
    // With a gravity scale of 1 and a bounciness of 0.5, a frame of 1/30 s gives 0.8, so the
    // resting speed of 1 decides; a frame of 1/10 s gives 2.4, which then becomes the limit.
    if (item.velocity.Length() < std::max(kRestingSpeed, gainedInAFrame * item.physicsBounciness)) {
        item.dropVolume = 1;
        // Takes the item out of the falling branch of MoveTowardTarget until something sets the
        // flag again.
        item.physicsFired = false;
    }
}

// Speed is updated before height, x eases toward the target on its own, and z stays as it was.
// Ending the step exactly at the target height is not yet a landing; ending below it is, and the
// height is then clamped so that the item is not left under its surface.
Vec3 Fall(DollhouseItem& item, Vec3 position) {
    item.velocity.y += item.gravityScale * kGravity * Time::Delta();
    position.x = Lerp(position.x, item.targetPosition.x, Time::Delta() * kEaseRate);
    position.y += item.velocity.y * Time::Delta();
    if (position.y >= item.targetPosition.y) return position;
    Land(item);
    return position.WithY(item.targetPosition.y);
}

// Aims above the target by 35% of the remaining distance, which bends the path into an arc that
// flattens as the item gets near. With the target 10 units to the right, the aim is 3.5 units up;
// from straight above at distance d, it still descends, by a share of 0.65 d.
Vec3 Fly(const DollhouseItem& item, Vec3 position) {
    const Vec3 way = item.targetPosition - position;
    return position + way.WithY(way.y + kThrowArc * way.Length()) * (Time::Delta() * kThrowRate);
}

Vec3 Ease(const DollhouseItem& item, Vec3 position) {
    // A frame of 1/8 s or longer would reach or overshoot the target at the usual rate, so it goes
    // straight there.
    if (Time::Delta() * kEaseRate >= 1) return item.targetPosition;
    return Lerp(position, item.targetPosition, Time::Delta() * (item.trashed ? kTrashRate : kEaseRate));
}

}  // namespace

void MeasureVelocity(DollhouseItem& item) {
    const Vec3 position = item.object->Position();
    // A frame of zero length would divide by zero, so it keeps the last velocity. Otherwise the
    // new measurement is blended in: at 50 frames a second it weighs 0.08, which smooths out
    // jerks.
    if (const float seconds = Time::Delta(); seconds > 0) {
        const Vec3 measured = (position - item.prevPosition) / seconds;
        item.calculatedVelocity = Lerp(item.calculatedVelocity, measured, seconds * kVelocityRate);
    }
    item.prevPosition = position;
}

// The sign of originalScale.x says which way the item faces, so a flip made there shows up here
// without touching the easing.
void ApplyScale(DollhouseItem& item) {
    const Vec3 scale = item.originalScale * item.dynamicScale;
    if (scale != item.object->LocalScale()) item.object->SetLocalScale(scale);
}

void EaseScale(DollhouseItem& item) {
    const bool growingIn = !item.isDoll && item.scaleUpAtSpawn && item.dynamicScale < 1;
    const float rate = item.trashed ? kTrashRate : growingIn ? kEaseRate : kScaleRate;
    const float target = TargetScale(item, growingIn);
    item.dynamicScale = Lerp(item.dynamicScale, target, rate * Time::Delta());
    // Easing by a share of the way does not quite arrive. Without this snap an item that grows in
    // to 1 could stay just below it, growingIn would remain true, and TargetScale would go on
    // ignoring that the item is held.
    if (std::abs(item.dynamicScale - target) < kOnTargetWithin) item.dynamicScale = target;
}

void EaseAngle(DollhouseItem& item) {
    // Brings the angle into the signed range around 0: 350 degrees reads as -10, so an item with
    // target 0 turns by 10 and not all the way round.
    const float angle = DeltaAngle(0, item.object->LocalAngle());
    if (std::abs(item.targetAngle - angle) < kOnTargetWithin) return;
    item.object->SetLocalAngle(LerpUnclamped(angle, item.targetAngle, Time::Delta() * kEaseRate));
}

// Keeps an attached item on its surface and gives it that surface's depth point; without a
// surface, the item gets its original depth point back.
void FollowPin(DollhouseItem& item) {
    const Ref<depthsortobject> sorter =
        item.depthPointObject ? item.depthPointObject->Find<depthsortobject>() : nullptr;
    const Ref<DollhouseSurface> pin = item.attachedToSurface;
    if (!pin) {
        // The comparison keeps SortBy, which searches the children, from running in each frame
        // once the point is back.
        if (sorter && item.originalDepthPoint && sorter->depthPoint != item.originalDepthPoint) {
            SortBy(item, *sorter, item.originalDepthPoint);
        }
        return;
    }
    item.JumpTo(pin->object->Position());
    if (sorter && pin->newDepthPoint) SortBy(item, *sorter, pin->newDepthPoint);
    // The pin holds while its surface is active, but an item marked to return after a drag stays
    // on it just as long as it is held.
    if (pin->object->IsActiveInHierarchy() && (!item.returnAfterDrag || item.lockedByOther)) return;

    item.attachedToSurface = nullptr;
    item.isAtOriginalPlace = true;
    item.containerReference = item.originalContainer;
    // With the target equal to the original position, MoveTowardTarget does not count a thing as
    // falling, so it eases home.
    item.targetPosition = item.originalPosition;
    item.targetElevation = item.originalElevation;
}

void MoveTowardTarget(DollhouseItem& item) {
    const Vec3 position = item.object->Position();
    const bool isFalling = item.usePhysics && item.physicsFired && !item.lockedByOther &&
                           (item.isDoll || item.targetPosition != item.originalPosition);
    Vec3 next = item.targetPosition;
    if (isFalling) {
        next = Fall(item, position);
    } else if (Distance(position, next) >= kOnTargetWithin) {
        next = item.isThrowable ? Fly(item, position) : Ease(item, position);
    }
    if (next != position) item.object->SetPosition(next);

    // What goes back to its place or rides on a seat does not fall, yet is put down all the same.
    if (item.lockedByOther || item.onMenuBar) item.restSoundDue = false;
    // A fall is left out because Land plays its own sounds and clears the flag.
    if (item.restSoundDue && !isFalling && Distance(next, item.targetPosition) < kOnTargetWithin) {
        item.restSoundDue = false;
        PlayAt(item, item.dropSound);
    }
}

void ApplyElevation(DollhouseItem& item) {
    // An item 3 units above a target of elevation 2 is drawn at elevation 5, and comes down to 2
    // as it arrives; a throwable item weights the height differently.
    const float height = item.object->Position().y - item.targetPosition.y;
    const float elevation = item.targetElevation + height * (item.isThrowable ? kThrownElevation : 1);
    // Searching the children is done just when the list was never filled or the subtree has
    // changed since the stored revision.
    if (item.elevatedSortersRevision == 0 || item.object->SubtreeRevision() > item.elevatedSortersRevision) {
        item.elevatedSorters = item.object->FindAllInChildren<depthsortobject>();
    }
    item.elevatedSortersRevision = Scenes::Revision();
    for (const Ref<depthsortobject>& sorter : item.elevatedSorters) {
        // The list outlives the frame in which it was filled, so an entry may be empty by now.
        if (sorter) sorter->elevation = elevation;
    }
}

}  // namespace roam
