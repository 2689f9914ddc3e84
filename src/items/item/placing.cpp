/*
 * Puts dolls and things on surfaces and takes them off again, mostly by setting targets that the
 * frame steps then move toward. PlaceOnSurface branches into PlaceDoll and PlaceThing, which go by
 * the surface's type, while PutOnSurface aims at a surface's place point and fits a doll to a seat
 * or bed. Being on a surface is recorded on two sides: the item keeps placedOnSurface,
 * attachedToSurface or moveSurface, and the surface keeps occupiedBy. EnableOccupiedSurface undoes
 * both, and must run while the item still holds those references. The last methods put dolls into
 * sitting and sleeping poses.
 */
#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "core/audio/audio_system.h"
#include "items/depth_sorter.h"
#include "items/hooks.h"
#include "items/item/dollhouse_item.h"
#include "items/item/frame_steps.h"
#include "items/item/scene_rules.h"
#include "items/place.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/math/scalar.h"
#include "platform/physics/collider.h"
#include "platform/rooms/network_view.h"

namespace roam {
namespace {

constexpr std::array kDances{"skeleton dance 1", "skeleton dance 2", "skeleton dance 3", "DANCE: DOUGIE",
                             "DANCE: GANGNAM",   "DANCE: GANGNAM2",  "DANCE: NAE NAE",   "DANCE: ROBOT"};
constexpr int kSkateModels = 8;

constexpr float kBabyRocketElevation = 0.8f;
constexpr float kBabySeatLift = 1;
/// Place points are drawn for a doll of these scales; others are shifted to suit.
constexpr float kIndoorSeatScale = 1.15f;
constexpr float kOutdoorSeatScale = 0.75f;
constexpr float kOutdoorSeatDropPerScale = 1.65f;
constexpr float kOutdoorSeatLift = 0.22f;
constexpr float kBedShiftPerScale = 0.5f;
/// The town's scale times that of being held, which a twin has not taken yet when it is seated.
constexpr float kHeldTownScale = 0.715f;

// Without a collider the surface's own position stands in for the centre.
Vec2 CenterOf(const DollhouseSurface& surface) {
    const Ref<Collider> collider = surface.object->Find<Collider>();
    return collider ? collider->Bounds().Center() : surface.object->Position().XY();
}

// Setting both references matters: attachedToSurface is what FollowPin follows, and its being
// equal to placedOnSurface is what lets EnableOccupiedSurface release it.
void AttachTo(DollhouseItem& item, Ref<DollhouseSurface> surface) {
    surface->Occupy(item.object);
    item.placedOnSurface = item.attachedToSurface = surface;
}

float SeatElevation(const DollhouseItem& doll, const DollhouseSurface& seat) {
    const bool isBabyInRocket = doll.isBaby && Contains(UniqueID::NameOf(seat.object), "rocket_sitting");
    return isBabyInRocket ? kBabyRocketElevation : seat.surfaceHeight;
}

/// True when it is a special surface for the item, which then chooses no other picture.
bool ShowSpecialSprite(DollhouseItem& item, Ref<DollhouseSurface> surface) {
    if (!item.specialSprite || !Includes(item.specialSurfaces, surface)) return false;
    // An item that is already partly used keeps its present frame, yet the function still returns
    // true, so no resting picture replaces that frame.
    if (item.currentSprite == kUntouched) {
        item.Show(item.specialSprite);
        item.isBroken = false;
    }
    return true;
}

// Dolls

void StartRide(DollhouseItem& doll, const DollhouseSurface& surface) {
    // A doll that already has a ride keeps it, so being placed again does not create a second one.
    if (doll.automatronObject || !surface.refAutomatron) return;
    doll.automatronObject = Instantiate(surface.refAutomatron, {.parent = surface.automatronPosObject});
    Object& ride = *doll.automatronObject;
    TellItemListeners(doll, &ride, "OnItemDroppedOn",
                      [&](ItemListener& listener) { listener.OnItemDroppedOn(doll, ride); });
}

void StartSkating(DollhouseItem& doll) {
    CharacterRenderer& look = *doll.cr;
    const std::string shoes = look.GetPart(CharacterPart::SHOE);
    // Skates are not remembered as the doll's own shoes; if it already wears them, kNothingWorn is
    // stored instead.
    doll.oldShoePart = Contains(shoes, kSkateSkins) ? std::string(kNothingWorn) : shoes;
    // The upper bound is exclusive, hence the + 1: the number added to the name runs from 1 to 8.
    look.SelectPart(Concat(kSkateSkins, Random::Int(1, kSkateModels + 1)));
    look.PlaySpecialAnim("Skate Ice", /*bFront=*/false, /*bLoop=*/true);
    look.GenerateSkin();
    doll.isSkating = true;
    // Starting from its own position, the doll has no distance to skate until a new target is
    // chosen.
    doll.skateTarget = doll.object->Position();
}

void StartGrownActivity(DollhouseItem& doll, const DollhouseSurface& floor) {
    switch (floor.activityType) {
        case ActivityType::GENERIC: doll.cr->isSpecialAnimPlayed = false; break;
        case ActivityType::JUMPING: doll.cr->PlaySpecialAnim(kJumpAnimation, true, true); break;
        case ActivityType::DANCING: doll.cr->PlaySpecialAnim(Random::Pick(kDances), true, true); break;
        case ActivityType::AUTOMATRON: StartRide(doll, floor); break;
        case ActivityType::ICESKATING: StartSkating(doll); break;
        default: break;
    }
}

// Babies are animated through flags on a child's animator, where grown dolls go through cr.
// Activities not named here leave the flags as they are.
void StartBabyActivity(const DollhouseItem& baby, ActivityType activity) {
    const Ref<Animator> animator = baby.object->FindInChildren<Animator>();
    if (!animator) return;
    if (activity == ActivityType::JUMPING) animator->SetBool("jumping", true);
    if (activity == ActivityType::DANCING) animator->SetBool("dance", true);
    if (activity == ActivityType::GENERIC) animator->SetBool("dance", false);
}

void StartActivity(DollhouseItem& doll, Ref<DollhouseSurface> floor) {
    if (doll.isBaby) {
        StartBabyActivity(doll, floor->activityType);
    } else if (doll.cr) {
        StartGrownActivity(doll, *floor);
    }
    if (floor->activityType == ActivityType::SUBMERGE) doll.waterObjectReference = floor->submergeReferenceObject;
    // This records the floor on the doll's side alone. Unless the floor was also occupied through
    // bDetectDoll, Vacate will later find another occupant or none and leave it alone.
    if (KeepsDollsBusy(*floor)) doll.placedOnSurface = floor;
}

// Floors start an activity and return at once, so the seat handling at the end is for the
// remaining types. Those first stop a grown doll's special animation.
void PlaceDoll(DollhouseItem& doll, Ref<DollhouseSurface> surface) {
    if (surface->bDetectDoll) {
        doll.placedOnSurface = surface;
        surface->Occupy(doll.object);
    }
    doll.targetElevation = surface->surfaceHeight;
    if (surface->surfaceType == SurfaceType::FLOOR) return StartActivity(doll, surface);
    if (doll.cr && !doll.isBaby) doll.cr->isSpecialAnimPlayed = false;
    if (surface->surfaceType == SurfaceType::ATTACH) return AttachTo(doll, surface);
    // Without elevateSitting the height set above is overruled with 0. With it, a sitting surface
    // goes through SeatElevation, and other types keep surfaceHeight.
    if (!surface->elevateSitting) {
        doll.targetElevation = 0;
    } else if (surface->surfaceType == SurfaceType::SITTING) {
        doll.targetElevation = SeatElevation(doll, *surface);
        Log::Debug("Elevate Sitting");
    }
}

/// How far above the place point the doll's own position is.
float SeatLift(const DollhouseItem& doll, bool isBed, bool isSideways) {
    // Reads the scale the object has right now, so a caller that changes the scale has to do so
    // first.
    const float scale = doll.object->LocalScale().y;
    const bool isSeatedBaby = doll.isBaby && !isBed;
    if (NetworkRoomManager::IsOutdoors()) {
        // A doll of scale 0.715 is lifted by (0.75 - 0.715) * 1.65 + 0.22, about 0.28. Smaller
        // dolls are lifted more.
        return isSeatedBaby ? kBabySeatLift : (kOutdoorSeatScale - scale) * kOutdoorSeatDropPerScale + kOutdoorSeatLift;
    }
    // A doll of scale 1 is raised by 0.15 and one of 1.15 not at all; a larger one is lowered. A
    // baby in a bed is treated like a grown doll here.
    if (!isSeatedBaby) return kIndoorSeatScale - scale;
    return isSideways ? kBabySeatLift : 0;
}

// Adjusts a target that PutOnSurface has just set to the place point. The lift and shift are added
// to it, so calling this again without resetting the target would add them twice. The seat must
// have a place point, which PutOnSurface checks.
void FitToPlace(DollhouseItem& doll, Ref<DollhouseSurface> seat) {
    const bool isBed = seat->surfaceType == SurfaceType::SLEEPING;
    if (doll.isDoll && seat->elevateSitting) doll.targetElevation = SeatElevation(doll, *seat);
    if (doll.isDoll && isBed && seat->bMoveBed) doll.moveSurface = seat;
    if (NetworkRoomManager::IsOutdoors() && doll.object->Find<NetworkView>() && !doll.bNetHandCreated) {
        // Has to come before SeatLift and the bed shift, which both read the local scale.
        doll.object->SetLocalScale(doll.originalScale * kHeldTownScale);
    }
    // The sign of the place point's x scale tells which way the doll faces.
    const float facing = Sign(seat->placePointReference->LocalScale().x);
    doll.targetPosition.y += SeatLift(doll, isBed, SeatsSideways(*seat));
    // At scale 1 the shift is (1 - 1.15) * 0.5, or -0.075, mirrored when the bed faces the other
    // way.
    if (isBed) doll.targetPosition.x += (doll.object->LocalScale().y - kIndoorSeatScale) * kBedShiftPerScale * facing;
    // Taking the absolute value first makes the result the same however the doll was facing
    // before.
    doll.originalScale.x = std::abs(doll.originalScale.x) * facing;
}

void UseSideCollider(const DollhouseItem& doll, bool side) {
    // A doll without a side collider keeps its front one untouched, so it is not left with
    // neither.
    if (!doll.sideCollider) return;
    doll.sideCollider->SetEnabled(side);
    if (doll.frontCollider) doll.frontCollider->SetEnabled(!side);
}

// Other items

void PosePet(DollhouseItem& pet, ActivityType activity) {
    const bool runs = activity == ActivityType::PET_RUNNING;
    if (!runs && activity != ActivityType::PET_SWING && activity != ActivityType::PET_SLIDE) return;
    if (pet.linkedAnimator) {
        pet.linkedAnimator->SetBool("run", runs);
        pet.linkedAnimator->SetBool("sit", !runs);
    }
    // Ends up negative whatever the sign was, so placing the pet again does not turn it round.
    pet.originalScale.x = -std::abs(pet.originalScale.x);
}

void PlaceOnHook(DollhouseItem& item, Ref<DollhouseSurface> hook) {
    AttachTo(item, hook);
    item.containerReference = hook->containerReference;
    // The first case that fits wins: on a floor hook, neither the attached picture nor the pet's
    // pose is considered, even when the item has no floor picture.
    if (hook->surfaceType == SurfaceType::FLOOR_ATTACH) {
        if (item.floorSprite) item.SetSprites(SpriteState::FLOOR);
    } else if (item.attachedSprite) {
        item.SetSprites(SpriteState::ATTACHED);
    } else if (item.isPet) {
        PosePet(item, hook->activityType);
    }
}

void PlaceOnTurntable(DollhouseItem& item, Ref<DollhouseSurface> turntable) {
    // Anything but a vinyl is left with just the elevation that PlaceThing has already set, and is
    // not attached.
    if (item.category != DollhouseItemCategory::VINYL) return;
    AttachTo(item, turntable);
    CallDescribed(*item.object, "PlayObjectAnimationSound", {0});
}

void PlaceOnHanger(DollhouseItem& item, Ref<DollhouseSurface> hanger) {
    if (!item.IsGarment()) return;
    AttachTo(item, hanger);
    if (hanger->containerReference) item.containerReference = hanger->containerReference;
    // From now on the dragged picture and the hanger's scale count as the garment's original ones,
    // so ApplyScale draws it at the hanger's scale and a reset shows that picture.
    item.originalSprite = item.draggedSprite;
    item.originalScale = hanger->object->LocalScale();
}

void ThrowInto(DollhouseItem& item, const DollhouseSurface& bin) {
    if (const Ref<CustomizationMatrix> matrix = CustomizationMatrix::Instance()) {
        AudioSystem::PlayCustomSound(matrix->clipDefaultTrash, item.object->Position());
    }
    if (const Ref<Animator> animator = bin.object->Find<Animator>()) animator->SetTrigger("trash");
    // The bin's centre is passed along as x; the remote call passes 0 there instead.
    item.Trash(/*bRPC=*/false, CenterOf(bin).x);
}

// A table falls back to the shelf picture when the item has no table picture, and seats and beds
// use the shelf picture too. An item without a fitting picture keeps the one it has.
void ShowRestingSprite(DollhouseItem& item, const DollhouseSurface& surface, bool foundAtRayStart) {
    const bool isTable = surface.surfaceType == SurfaceType::TABLE;
    if (isTable && item.tableSprite) return item.SetSprites(SpriteState::TABLE);
    if (isTable || surface.surfaceType == SurfaceType::SHELF || IsSeatOrBed(surface)) {
        if (item.shelfSprite) item.SetSprites(SpriteState::SHELF);
        return;
    }
    // Reached for surfaces other than tables, shelves, seats and beds. It takes back the offset
    // included in the hit point.
    if (foundAtRayStart) item.targetPosition.y -= item.surfacePlacingOffset;
    if (item.floorSprite) item.SetSprites(SpriteState::FLOOR);
}

// Expects targetPosition.y to be set already, since the vertical case and the resting offset both
// build on it. Hooks, turntables and hangers return from the switch, because their helpers record
// the surface themselves.
void PlaceThing(DollhouseItem& item, Ref<DollhouseSurface> surface, bool foundAtRayStart) {
    item.targetElevation = surface->surfaceHeight;
    if (item.category == DollhouseItemCategory::STICKYNOTES && surface->surfaceGroup != item.placableOnSurfaceGroup) {
        item.AimAtOriginalPlace();
    }
    switch (surface->surfaceType) {
        case SurfaceType::ATTACH:
        case SurfaceType::FLOOR_ATTACH: return PlaceOnHook(item, surface);
        case SurfaceType::DJ: return PlaceOnTurntable(item, surface);
        case SurfaceType::CLOTHES_HANGER: return PlaceOnHanger(item, surface);
        case SurfaceType::TRASH: ThrowInto(item, *surface); break;
        default: break;
    }
    // On an upright surface, higher means more elevated: an item aimed 0.5 above the centre gets
    // 0.5 added to surfaceHeight, and one below the centre has its share taken off.
    if (surface->vertical) item.targetElevation += item.targetPosition.y - CenterOf(*surface).y;
    if (!ShowSpecialSprite(item, surface)) ShowRestingSprite(item, *surface, foundAtRayStart);
    // Of the surfaces that get this far, just seats and beds are marked as occupied by a thing, so
    // several things can lie on one table or shelf.
    if (IsSeatOrBed(*surface) && !item.doNotOccupy) surface->Occupy(item.object);
    item.placedOnSurface = surface;
    item.containerReference = surface->containerReference;
    item.doesContainerHideThis = surface->doesContainerHideThis;
}

void Vacate(Ref<DollhouseSurface> surface, const DollhouseItem& item, const char* logLine) {
    // If another item has taken the surface in the meantime, it is no longer this item's to free.
    if (!surface || surface->occupiedBy != item.object) return;
    Log::Debug(logLine, surface->object->name, item.currentDollID);
    surface->Free();
    surface->Refresh();
}

}  // namespace

void DollhouseItem::PlaceOnSurface(Ref<DollhouseSurface> surface, Vec3 point, Vec3 hitpoint) {
    constexpr float kSameHeight = 0.01f;
    if (surface->surfaceType == SurfaceType::FACE) return;
    if (surface->surfaceType == SurfaceType::TRASH && !isTrashable) return;
    if (isDoll) PlaceDoll(*this, surface);
    // Keeps the distance between the item's position and its probed point. With the position at 5,
    // the point at 4 and the hit at 1, the target is 1 - (4 - 5) = 2.
    targetPosition.y = hitpoint.y - (point.y - object->Position().y);
    // The last argument tells whether the hit lies at the point plus surfacePlacingOffset. With
    // the position at 5, the point at 4 and an offset of 0.5, a hit at 4.5 gives a target of 5.5,
    // and ShowRestingSprite takes off the 0.5, which leaves the item at 5 where it was.
    if (!isDoll) PlaceThing(*this, surface, std::abs(hitpoint.y - (point.y + surfacePlacingOffset)) < kSameHeight);
}

void DollhouseItem::PutOnSurface(Ref<DollhouseSurface> surface) {
    if (const Ref<Object> point = surface->placePointReference) {
        // Takes over x and y alone, so the item keeps its own depth.
        targetPosition = point->Position().WithZ(targetPosition.z);
        const Ref<Place> place = point->Find<Place>();
        const bool isSeat = place && (place->type == PlaceType::SITTING || place->type == PlaceType::SITTING_FRONT);
        if (isSeat || surface->surfaceType == SurfaceType::SLEEPING) FitToPlace(*this, surface);
    }
    containerReference = surface->containerReference;
    SetAlwaysOnTop(onMenuBar);
}

void DollhouseItem::PlaceOnMoveSurface(Ref<DollhouseSurface> surface) {
    SetMoveSurface(surface);
    surface->Occupy(object);
    containerReference = surface->containerReference;
    ShowSpecialSprite(*this, surface);
}

// Passing null clears the item's side alone; freeing the old surface is left to
// EnableOccupiedSurface or to the caller.
void DollhouseItem::SetMoveSurface(Ref<DollhouseSurface> surface) {
    moveSurface = surface;
    if (!surface) return;
    surface->occupiedBy = object;
    const Ref<depthsortobject> sorter = object->Find<depthsortobject>();
    if (!sorter || !sorter->depthPoint) {
        Log::Warn("No depthsortobject on the item");
    } else if (surface->moveSpot) {
        // Lets the depth point, and not the item's origin, land on the spot: with the depth point
        // 0.5 below the origin and the spot at 3, the item goes to 3.5.
        JumpTo(surface->moveSpot->Position() - (sorter->depthPoint->Position() - object->Position()));
    }
    // A surface that is part of another item hands on that item's elevation, so the two are
    // ordered together.
    if (const auto carrier = surface->object->FindInParents<DollhouseItem>())
        targetElevation = carrier->targetElevation;
}

void DollhouseItem::EnableOccupiedSurface() {
    // Compared before placedOnSurface is cleared below. A pin to some different surface is kept.
    if (attachedToSurface == placedOnSurface) attachedToSurface = nullptr;
    // Items marked doNotOccupy skip the freeing but lose their references all the same.
    if (!doNotOccupy) {
        Vacate(placedOnSurface, *this, "Enable occupied surface: ");
        Vacate(moveSurface, *this, "Enable move surface: ");
    }
    containerReference = nullptr;
    placedOnSurface = moveSurface = nullptr;
}

void DollhouseItem::DoSetDollSit(bool sit, bool side) {
    if (!cr) return;
    UseSideCollider(*this, false);
    cr->Sit(sit, side);
}

void DollhouseItem::DoSetDoolSleep(bool sleep, bool forced) {
    UseSideCollider(*this, sleep);
    for (Ref<DollhouseItem>& held : itemsAttached) {
        // Waking up drops nothing. On falling asleep, empty slots and things marked
        // dontDropWhileSleep are passed over.
        if (!sleep || !held || held->dontDropWhileSleep) continue;
        held->ResetSorters();
        held->attachedToDoll = nullptr;
        held->DropToGround();
        held->lockedByOther = true;
        held->OnPlaced();
        // The loop variable refers to the slot itself, so this empties the hand without shifting
        // the other indexes. It comes last because the calls above still go through it.
        held = nullptr;
    }
    if (sleep) ResetSorters();
    if (cr && !isBaby) cr->Sleep(sleep, forced);
}

// Acts on a doll that is already asleep. If its bed is gone it is woken; otherwise it lies the way
// the place point faces, or with direction 1 when there is none.
void LieOnBed(DollhouseItem& doll) {
    if (!doll.cr || !doll.cr->bSleep) return;
    const Ref<DollhouseSurface> bed = doll.placedOnSurface;
    if (!bed) return doll.DoSetDoolSleep(false);
    const Ref<Object> place = bed->placePointReference;
    doll.cr->LieDown(place ? Sign(place->LocalScale().x) : 1);
}

// Lifts the doll above its target and lets MoveTowardTarget bring it down. That is a real fall
// just when usePhysics is set and nobody holds the doll.
void DollhouseItem::DropDollFromHeight(float height) {
    dollHidden = false;
    inLimbo = false;
    if (cr) cr->Hide(false);
    object->SetPosition(targetPosition + Vec3{0, height});
    physicsFired = true;
}

}  // namespace roam
