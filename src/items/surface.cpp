/*
 * Keeps track of who occupies a surface and passes that state on to colliders, places, animators
 * and hotspots. `Occupy` and `Free` change only the flag and the reference; `Refresh`, which
 * `Update` runs, then frees the surface if its occupant is gone or no longer placed, and brings
 * the rest into line. Animation events move an occupant to `targetSurface` through
 * `HandOccupantOver`. Surfaces with an identity can also enter the shared room's list in `Start`,
 * where `FindByNetworkId` searches, and leave it in `End`. Apart from that, `Update` tints the
 * refill colour, refills consumables and drops dolls.
 */
#include "items/surface.h"

#include "core/layers.h"
#include "core/scene_config.h"
#include "core/shared_room.h"
#include "items/fluid.h"
#include "items/item/dollhouse_item.h"
#include "items/place.h"
#include "items/pressable.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/physics/physics.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "platform/skeleton/skeleton.h"
#include "platform/text.h"

namespace roam {
namespace {

constexpr float kRefillDelay = 0.25f;
constexpr float kProbeScale = 0.33f;  ///< Of `detection_offset`.

void Press(Pressable& hotspot) { hotspot.OnPress(hotspot.object->Position(), false, false); }

}  // namespace

ROAM_COMPONENT(DollhouseSurface);

void DollhouseSurface::Describe(Type<DollhouseSurface>& type) {
    type.Field("surfaceType", &DollhouseSurface::surfaceType);
    type.Field("activityType", &DollhouseSurface::activityType);
    type.Field("onlyForDolls", &DollhouseSurface::onlyForDolls);
    type.Field("usableByBaby", &DollhouseSurface::usableByBaby);
    type.Field("usableByKid", &DollhouseSurface::usableByKid);
    type.Field("usableByTeen", &DollhouseSurface::usableByTeen);
    type.Field("usableByAdult", &DollhouseSurface::usableByAdult);
    type.Field("maxObjectHeight", &DollhouseSurface::maxObjectHeight);
    type.Field("surfaceGroup", &DollhouseSurface::surfaceGroup);
    type.Field("surfaceHeight", &DollhouseSurface::surfaceHeight);
    type.Field("elevateSitting", &DollhouseSurface::elevateSitting);
    type.Field("vertical", &DollhouseSurface::vertical);
    type.Field("bDetectDoll", &DollhouseSurface::bDetectDoll);
    type.Field("isMovingSurface", &DollhouseSurface::isMovingSurface);
    type.Field("newDepthPoint", &DollhouseSurface::newDepthPoint);
    type.Field("containerReference", &DollhouseSurface::containerReference);
    type.Field("doesContainerHideThis", &DollhouseSurface::doesContainerHideThis);
    type.Field("submergeReferenceObject", &DollhouseSurface::submergeReferenceObject);
    type.Field("refAutomatron", &DollhouseSurface::refAutomatron);
    type.Field("automatronPosObject", &DollhouseSurface::automatronPosObject);
    type.Field("moveSpot", &DollhouseSurface::moveSpot);
    type.Field("elevationOffset", &DollhouseSurface::elevationOffset);
    type.Field("bMoveBed", &DollhouseSurface::bMoveBed);
    type.Field("placeReference", &DollhouseSurface::placeReference);
    type.Field("placePointReference", &DollhouseSurface::placePointReference);
    type.Field("targetAnimator", &DollhouseSurface::targetAnimator);
    type.Field("targetAnimator2", &DollhouseSurface::targetAnimator2);
    type.Field("targetAnimatorFlag", &DollhouseSurface::targetAnimatorFlag);
    type.Field("actionIconActivationEnabled", &DollhouseSurface::actionIconActivationEnabled);
    type.Field("actionIconToPress", &DollhouseSurface::actionIconToPress);
    type.Field("targetSurface", &DollhouseSurface::targetSurface);
    type.Field("refillColor", &DollhouseSurface::refillColor);
    type.Field("refillNonDraggedAsWell", &DollhouseSurface::refillNonDraggedAsWell);
    type.Field("bRefill", &DollhouseSurface::bRefill);
    type.Field("detect_doll_on_top", &DollhouseSurface::detect_doll_on_top);
    type.Field("detection_offset", &DollhouseSurface::detection_offset);
    type.Field("isOccupiedSitting", &DollhouseSurface::isOccupiedSitting).InspectOnly();
    type.Field("occupiedBy", &DollhouseSurface::occupiedBy).InspectOnly();
    type.Method("EscalatorSwitchRoom", &DollhouseSurface::EscalatorSwitchRoom);
    type.Method("EscalatorRelease", &DollhouseSurface::EscalatorRelease);
    type.Method("ElevatorSwitchRoom", &DollhouseSurface::ElevatorSwitchRoom);
}

// The unique name if the object has a `UniqueID`, otherwise its instance id as text, so that 42
// becomes "42".
std::string DollhouseSurface::NetworkIdOf(Ref<Object> surfaceObject) {
    if (!surfaceObject) return "";
    return surfaceObject->Find<UniqueID>() ? UniqueID::NameOf(surfaceObject) : Concat(surfaceObject->InstanceId());
}

Ref<DollhouseSurface> DollhouseSurface::FindByNetworkId(const std::string& id) {
    if (!SharedRoom::Current()) return nullptr;
    for (const Ref<DollhouseSurface> surface : SharedRoom::Current()->surfaces) {
        if (!surface) continue;
        // The instance id is accepted also for a surface with a `UniqueID`, for which
        // `NetworkIdOf` gives the name instead.
        if (NetworkIdOf(surface->object) == id || Concat(surface->object->InstanceId()) == id) return surface;
    }
    return nullptr;
}

// Must be kept before `Update` overwrites `refillColor`, since every tint is worked out from this
// value.
void DollhouseSurface::Wake() { savedRefillColor = refillColor; }

// Not at waking: a twin only learns that it is one after that.
void DollhouseSurface::Start() {
    SharedRoom* const net = SharedRoom::Current();
    if (!net || !object->Find<UniqueID>() || Includes(net->surfaces, this)) return;
    const Ref<DollhouseItem> owner = object->FindInParents<DollhouseItem>();
    // A surface that belongs to no item is registered as it is; one that belongs to an item only
    // if that item was instantiated over the network.
    if (!owner || owner->bNetInstantiated) net->surfaces.push_back(this);
}

void DollhouseSurface::End() {
    if (SharedRoom* const net = SharedRoom::Current()) std::erase(net->surfaces, this);
}

void DollhouseSurface::Update() {
    if (const auto config = SceneConfig::Instance(); config && config->bTinting) {
        // Multiplied from the saved colour, so that tints do not pile up: 0.8 under a tint of 0.5
        // gives 0.4 in every update, not 0.2 in the second. Once tinting stops, the last result
        // stays.
        refillColor = config->lerpCol * savedRefillColor;
    }
    if (refillNonDraggedAsWell && bRefill) RefillItemsAtCenter();
    Refresh();
    if (detect_doll_on_top) PushDollsOff();
}

void DollhouseSurface::RefillItemsAtCenter() {
    for (const Ref<Collider> hit : Physics::AtPoint(object->Position().XY())) {
        // Only an item on the collider's own object counts here, while `PushDollsOff` searches the
        // parents too.
        const Ref<DollhouseItem> item = hit->object->Find<DollhouseItem>();
        if (!item || !item->consumable) continue;
        item->Refill(refillColor, kRefillDelay, nullptr);
        // The item is refilled with the tinted colour, but its fluid gets the untinted one as its
        // start colour.
        if (const auto fluid = hit->object->FindInChildren<DollhouseFluid>()) fluid->startFluidColor = savedRefillColor;
    }
}

void DollhouseSurface::PushDollsOff() {
    // With the default offset of (3, -5, 0) the probe lies at (0.99, -1.65) from the object's
    // position.
    const Vec2 probe = (object->Position() + detection_offset * kProbeScale).XY();
    for (const Ref<Collider> hit : Physics::AtPoint(probe, LayerBit(kDollLayer))) {
        const Ref<DollhouseItem> doll = hit->object->FindInParents<DollhouseItem>();
        if (hit->isTrigger || !doll || !doll->isDoll || doll->lockedByOther) continue;
        doll->DropToGround(true, false, false, false);
        // The doll was not locked when tested above, so this matters only if the drop itself has
        // set the flag.
        doll->lockedByOther = false;
    }
}

// An item must also have `placedOnSurface` or `moveSurface` set by the next `Refresh`, or that
// frees the surface again. Neither this method nor `Free` touches the item's own links.
void DollhouseSurface::Occupy(Ref<Object> occupant) {
    isOccupiedSitting = true;
    occupiedBy = occupant;
}

void DollhouseSurface::Free() {
    isOccupiedSitting = false;
    occupiedBy = nullptr;
}

void DollhouseSurface::Refresh() {
    // The reference turns null when its object is destroyed, but `isOccupiedSitting` stays true.
    // An occupant at the last refresh and none now therefore means that the flag has to be cleared
    // as well. After an ordinary `Free` the test also succeeds once, and freeing again changes
    // nothing.
    const bool occupantWasDestroyed = std::exchange(hadOccupant, static_cast<bool>(occupiedBy)) && !occupiedBy;
    if (occupantWasDestroyed) Free();
    MirrorToPlaces();
    if (occupiedBy) ServeOccupant();
    // Tested afresh instead of with an `else`, because `ServeOccupant` may just have freed the
    // surface.
    if (!occupiedBy) ForgetOccupant();
    for (const Ref<Animator> animator : {targetAnimator, targetAnimator2}) {
        if (animator) animator->SetBool(targetAnimatorFlag, isOccupiedSitting);
    }
    if (const Ref<Collider> area = object->Find<Collider>()) area->SetEnabled(!isOccupiedSitting);
    if (activityType == ActivityType::ESCALATOR && !occupiedBy) SetRideFlag("release", false);
}

// Copies in one direction only: a value set directly on the Place lasts until the next refresh.
void DollhouseSurface::MirrorToPlaces() {
    if (const Ref<Collider> blocker = placeReference ? placeReference->Find<Collider>() : nullptr) {
        blocker->SetEnabled(!isOccupiedSitting);
    }
    if (const Ref<Place> place = placePointReference ? placePointReference->Find<Place>() : nullptr) {
        place->isOccupied = isOccupiedSitting;
        place->occupiedBy = occupiedBy;
    }
}

void DollhouseSurface::ServeOccupant() {
    const Ref<DollhouseItem> item = occupiedBy->Find<DollhouseItem>();
    // An item that is on no surface has left without calling `Free`. Which surface it is on is not
    // compared, and an occupant without a `DollhouseItem` is kept.
    if (item && !item->placedOnSurface && !item->moveSurface) {
        Free();
        return;
    }
    if (surfaceType == SurfaceType::SITTING && item && item->isDoll) {
        const Ref<UniqueID> id = object->FindInParents<UniqueID>();
        if (id && Contains(id->UniqueName, "dj_table")) {
            const auto views = occupiedBy->FindAllInChildren<SkeletonRenderer>();
            // Remembered so that `ForgetOccupant` can reset these renderers when `occupiedBy` no
            // longer leads to them.
            dollview.assign(views.begin(), views.end());
            for (const Ref<Renderer> view : dollview) view->sortingLayer = SortingLayer::DjTable;
        }
    }
    // The exchange comes last, so that the flag is set only when there is a press to make. It then
    // stays set until `ForgetOccupant`, which keeps later refreshes from pressing again.
    if (actionIconActivationEnabled && actionIconToPress && !std::exchange(actionIconActivated, true)) {
        Press(*actionIconToPress);
    }
}

void DollhouseSurface::ForgetOccupant() {
    actionIconActivated = false;
    // This runs in every refresh of an empty surface, but the exchange empties the list, so the
    // layers are reset only once. Renderers destroyed along with the occupant are null by now.
    for (const Ref<Renderer> view : std::exchange(dollview, {})) {
        if (view) view->sortingLayer = SortingLayer::Default;
    }
}

void DollhouseSurface::EscalatorSwitchRoom() {
    if (!occupiedBy || !targetSurface) return;
    if (actionIconToPress) Press(*actionIconToPress);
    // The flags go to the animator at the far end, where `EscalatorRelease` lowers "release"
    // again.
    targetSurface->SetRideFlag("release", true);
    targetSurface->SetRideFlag("active", true);
    HandOccupantOver();
}

void DollhouseSurface::EscalatorRelease() {
    SetRideFlag("release", false);
    if (const Ref<DollhouseItem> rider = occupiedBy ? occupiedBy->Find<DollhouseItem>() : nullptr) {
        rider->placedOnSurface = nullptr;
        rider->attachedToSurface = nullptr;
    }
    Free();
}

void DollhouseSurface::ElevatorSwitchRoom() {
    if (occupiedBy && targetSurface) HandOccupantOver();
}

// The callers make sure that `occupiedBy` and `targetSurface` are set. `Free` has to come last,
// because the steps before it read `occupiedBy`. The new `placedOnSurface` keeps the target's next
// `Refresh` from freeing it.
void DollhouseSurface::HandOccupantOver() {
    targetSurface->Occupy(occupiedBy);
    if (const Ref<DollhouseItem> rider = occupiedBy->Find<DollhouseItem>()) {
        rider->placedOnSurface = targetSurface;
        rider->attachedToSurface = targetSurface;
    }
    occupiedBy->SetPosition(targetSurface->object->Position());
    Free();
}

void DollhouseSurface::SetRideFlag(const char* flag, bool value) {
    if (const Ref<Animator> animator = object->FindInParents<Animator>()) animator->SetBool(flag, value);
}

}  // namespace roam
