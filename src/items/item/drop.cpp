/*
 * Decides where a released item comes to rest. DropToGround checks whether a drop is possible at
 * all and hands over to one Drop, whose Run aims, sends the item back or finds room for it, and
 * then seats a doll. The members mostly prepare targetPosition and leave the fall itself to
 * stillFalling, which Run raises last. Two points guide the search: dropPoint is where the item
 * was let go, and probe is the spot from which surfaces are sought, which moves down as crowded
 * places are rejected. Paths that return early, such as a trip back, leave stillFalling as it was.
 */
#include "avatar/character_renderer.h"
#include "core/doll_tasks.h"
#include "core/layers.h"
#include "core/scene_camera.h"
#include "core/scene_state.h"
#include "items/depth_sorter.h"
#include "items/hooks.h"
#include "items/item/dollhouse_item.h"
#include "items/item/scene_rules.h"
#include "items/item_detector.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/time.h"

namespace roam {
namespace {

using Category = DollhouseItemCategory;

constexpr float kNoTarget = -100;  ///< The target's y while nothing has been found.
// Lies just above kNoTarget, so a target that was never found, at -100, counts as lost.
constexpr float kLostLine = -99;
constexpr float kReturnRadius = 1;
constexpr float kNudge = 0.3f;
constexpr float kLiftFromSeat = 1;
constexpr float kBallLift = 1;

constexpr float kLeastThrow = 5;
constexpr float kThrowPerSpeed = 0.5f;
constexpr float kThrowMargin = 1.2f;  ///< From the ends of the camera's range.
constexpr float kThrowStartSpeed = 1.5f;

constexpr LayerMask kGroundLayers = LayerBit(kDefaultLayer) | LayerBit(kOutdoorGroundLayer);
constexpr float kWalkStep = 0.2f;
constexpr float kLongestWalk = 30;
constexpr float kScreenMargin = 2;
constexpr float kLiftExtra = 0.5f;
constexpr float kFallPreference = 5;  ///< How much longer than the lift a fall may be, and still be chosen.
constexpr float kSettleFromAbove = 5;
constexpr float kOutdoorSeatDepth = 3;

constexpr int kMissesBeforeHelp = 4;
constexpr Vec3 kAboveTutorialSlide{81, -2, 0};

bool IsHeldInPlace(const DollhouseItem& item) {
    return AskItemListeners(item, nullptr, "HoldsItemInPlace",
                            [&](const ItemListener& listener) { return listener.HoldsItemInPlace(item); });
}

/// Lowers the flags that the item raised while it was dragged through a detector's zone.
void LeaveDetector(const DollhouseItem& item) {
    const auto detector = item.lastDetectedBy ? item.lastDetectedBy->Find<dollhouseItemDetector>() : nullptr;
    if (!detector) return;
    for (const Ref<Collider> collider : item.object->FindAllInChildren<Collider>()) {
        // An ingredient for cookies is represented by a child with a detector of its own, so its
        // other colliders are skipped. Only the first collider that fits is reported.
        if (item.cookie_ingredient && !collider->object->Find<dollhouseItemDetector>()) continue;
        return detector->OnTriggerExit(collider);
    }
}

void StandUp(DollhouseItem& doll) {
    if (doll.isBaby) {
        if (doll.inLimbo) doll.OnDrag(/*dontSelectDoll=*/true);
        return;
    }
    const bool isResting = doll.cr && (doll.cr->bSit || doll.cr->bSleep);
    if (!isResting && !doll.inLimbo) return;
    if (doll.sittingObject) doll.JumpTo(doll.sittingObject->Position());
    // Raises a resting doll above its seat, from y 2 to y 3 for example, before the search for a
    // new place begins.
    if (isResting) doll.JumpTo(doll.object->Position() + Vec3{0, kLiftFromSeat});
    // Lifting the doll as a drag would frees its surface and takes off its skates. The argument
    // keeps the HUD from selecting it.
    doll.OnDrag(/*dontSelectDoll=*/true);
    doll.DoSetDollSit(false);
}

bool IsOverFloor(Vec3 point) {
    for (const Ref<Collider> hit : Physics::AtPoint(point.XY(), kGroundLayers)) {
        const Ref<DollhouseSurface> surface = hit->object->Find<DollhouseSurface>();
        if (!hit->isTrigger && surface && surface->surfaceType == SurfaceType::FLOOR) return true;
    }
    return false;
}

Ref<Object> ObstacleAt(Vec2 point) {
    for (const Ref<Collider> hit : Physics::AtPoint(point, kGroundLayers)) {
        if (!hit->isTrigger && !hit->object->Find<DollhouseItem>()) return hit->object;
    }
    return nullptr;
}

/// How far it is to the first free point that way; a little over kLongestWalk when there is none.
float WayOut(Vec2 from, Vec2 direction) {
    // Tests points 0.2 apart. If the way is blocked for 0.5, the points at 0, 0.2 and 0.4 are
    // rejected and 0.6 is returned; a free start gives 0.
    float distance = 0;
    while (distance < kLongestWalk) {
        const Ref<Object> obstacle = ObstacleAt(from + direction * distance);
        if (!obstacle) break;
        distance += kWalkStep;
        if (direction == kStraightDown) Log::Debug("distance down: ", distance, " hit: ", obstacle->name);
    }
    return distance;
}

/// Such a surface decides by itself where its one item goes.
bool HasOneSpot(const DollhouseSurface& surface) {
    const SurfaceType type = surface.surfaceType;
    return IsSeatOrBed(surface) || type == SurfaceType::ATTACH || type == SurfaceType::MOVE ||
           type == SurfaceType::FLOOR_ATTACH;
}

/// One run of `DropToGround`.
struct Drop {
    DollhouseItem& item;
    bool forced;
    // Leaves the item on the surface it has: FindRoom does not search, and that surface serves as
    // the seat.
    bool keepsSurfaces;
    bool afterLoad;

    bool outdoors = NetworkRoomManager::IsOutdoors();
    Vec3 dropPoint{};
    Vec3 probe{};  ///< Where surfaces are searched from.

    /// Where one pass of the search put the item.
    struct Landing {
        Ref<DollhouseSurface> surface;
        // False ends the search with this landing, even if other items are close by.
        bool mayBeNudged = true;
    };

    void Run(bool normalDrop);

    void Aim(bool normalDrop);
    void AimThrow();
    bool GoesBack() const;
    /// False when there was no room, and the item has been sent back.
    bool FindRoom();
    Landing Land(bool mayRide);
    /// False when it could not simply stay or fall.
    bool StepOffObstacles();
    void SettleAfterLoad();
    void NudgeDown();
    void SortForTarget() const;
    /// False when the tutorial forbids a seat under the doll.
    bool FindSeat(Ref<DollhouseSurface>& seat) const;
    void TakePose(Ref<DollhouseSurface> seat) const;
    void BounceToMenu() const;
};

void Drop::Run(bool normalDrop) {
    // Taken before StandUp may move the doll, since a forced drop that finds no surface puts it
    // back here.
    const Vec3 startPosition = item.object->Position();
    if (item.isDoll) StandUp(item);
    item.StopTool();
    Aim(normalDrop);

    if (GoesBack()) {
        item.AimAtOriginalPlace();
        if (item.originalSprite && item.currentSprite == kUntouched) item.Show(item.originalSprite);
    } else if (item.dragType == DragType::DEFAULT && InDollhouseScene() && !FindRoom()) {
        return;
    }
    if (!outdoors) {
        // Indoors this also catches a target still at kNoTarget and brings it up to the floor
        // line. Outdoors there is no such floor, so a lost item goes back instead, while a doll
        // carries on.
        item.targetPosition.y = std::max(item.targetPosition.y, InTreehouse() ? kTreehouseFloorLine : kFloorLine);
    } else if (item.targetPosition.y < kLostLine && !item.isDoll) {
        return item.ReturnNow();
    }
    SortForTarget();

    if (item.isDoll && item.sittingPosition) {
        Ref<DollhouseSurface> seat = keepsSurfaces ? item.placedOnSurface : nullptr;
        if (!keepsSurfaces && !FindSeat(seat)) return BounceToMenu();
        TakePose(seat);
    }
    if (forced && !keepsSurfaces && !item.placedOnSurface) item.JumpTo(startPosition);
    if (item.isDoll && !item.placedOnSurface && InSlideLesson()) return BounceToMenu();
    // Set last, because DropToGround refuses to start while it is up.
    item.stillFalling = true;
}

void Drop::Aim(bool normalDrop) {
    dropPoint = item.object->Position();
    if (item.category == Category::BALL && outdoors && normalDrop) dropPoint.y += kBallLift;
    probe = dropPoint;
    const Ref<depthsortobject> sorter = item.isDoll ? nullptr : item.object->FindInChildren<depthsortobject>();
    // Surfaces are sought from the depth point, which is where the item touches the ground, and
    // not from its centre.
    if (sorter && sorter->depthPoint && sorter->depthPoint != item.object) probe += sorter->depthPoint->LocalPosition();
    if (item.isThrowable) AimThrow();

    if (item.category == Category::CLOTHING && !item.attachToFace) {
        // The result is not needed. After a swap the item is the garment that came off, and it
        // goes on to land like any other.
        item.DragClothingToDoll(dropPoint);
        probe = dropPoint;
    } else if (item.category == Category::BABY_CLOTHING) {
        item.BabyDress(dropPoint);
        probe = dropPoint;
    }
}

void Drop::AimThrow() {
    const Vec3 position = item.object->Position();
    // At a speed of 4 the range is 5 + 2 = 7. Thrown to the right from x 10 the item would reach
    // 17, but a camera that ends at 16 holds it to 14.8.
    const float range = kLeastThrow + kThrowPerSpeed * item.calculatedVelocity.Length();
    float x = position.x + Sign(item.calculatedVelocity.x) * range;
    if (SceneCamera* const camera = SceneCamera::Current())
        x = Clamp(x, camera->minX + kThrowMargin, camera->maxX - kThrowMargin);
    item.targetPosition = probe = position.WithX(x);
    item.object->SetPosition(MoveTowards(position, probe, Time::Delta() * kThrowStartSpeed));
}

bool Drop::GoesBack() const {
    if (item.cannotReturn || item.block_return || item.isDoll || item.category == Category::STICKYNOTES) return false;
    // Letting go within one unit of the original place counts as putting the item back. This uses
    // dropPoint, which was taken before a throw moved the item.
    return item.returnAfterDrag || Distance(item.originalPosition, dropPoint) < kReturnRadius;
}

bool Drop::FindRoom() {
    if (keepsSurfaces) return true;
    // Marks the target as unset, so that the loop can tell whether a pass has found one.
    item.targetPosition.y = kNoTarget;
    const bool staysPut = item.category == Category::BALLOON || (outdoors && item.cr && IsOverFloor(probe));
    // Each pass lands the item and accepts the place if nothing is near it; otherwise the probe
    // goes down by 0.3 and the search is repeated. Indoors a moving surface is tried only in the
    // first pass.
    for (bool nudged = false;; nudged = true) {
        Landing landing = Land(/*mayRide=*/outdoors || !nudged);
        if (outdoors && !item.trashed) {
            if (staysPut) {
                item.targetPosition = item.object->Position();
            } else if (!landing.surface && afterLoad) {
                SettleAfterLoad();
            } else if (!landing.surface) {
                landing.mayBeNudged &= StepOffObstacles();
            }
        }
        if (!landing.mayBeNudged || item.isStackable || item.trashed || item.targetPosition.y == kNoTarget) return true;
        if (!item.AreObjectsNearby(item.targetPosition)) return true;
        // The floor line is the lowest place to try. A doll is let down there in spite of the
        // crowd, and other items are sent back.
        if (!outdoors && probe.y <= kFloorLine) break;
        NudgeDown();
    }
    if (item.isDoll) return true;
    item.OnPlaced();
    item.JumpTo(dropPoint);
    item.ReturnNow();
    return false;
}

Drop::Landing Drop::Land(bool mayRide) {
    if (const Ref<DollhouseSurface> carrier = mayRide ? item.FindMoveSurface(probe) : nullptr) {
        item.PlaceOnMoveSurface(carrier);
        return {nullptr, false};
    }
    Vec3 hitpoint;
    if (const Ref<DollhouseSurface> surface = item.FindSurface(probe, hitpoint, forced)) {
        item.PlaceOnSurface(surface, probe, hitpoint);
        // These surfaces choose the position themselves, so searching from a lower point would not
        // make room.
        return {surface, !HasOneSpot(*surface) && surface->surfaceType != SurfaceType::CLOTHES_HANGER};
    }
    if (item.cr) item.cr->isSpecialAnimPlayed = false;
    if (outdoors && SceneState::IsSinglePlay()) item.targetElevation = 0;
    return {};
}

bool Drop::StepOffObstacles() {
    const Vec2 at = item.object->Position().XY();
    const float fall = WayOut(at, kStraightDown) + item.dropDownOffset;
    const float lift = WayOut(at, -kStraightDown);
    const Ref<Camera> camera = Camera::Main();
    // A doll may drop up to 2 units below the view before that counts as leaving it; other items
    // may not.
    const bool fallLeavesView = camera && at.y - fall < camera->View().min.y - (item.isDoll ? kScreenMargin : 0);
    const bool liftLeavesView = camera && at.y + lift > camera->View().max.y - kScreenMargin;

    const bool viewDecides = fallLeavesView != liftLeavesView;
    // If just one way stays in view, that one is taken. Otherwise a fall may be up to 5 longer
    // than the lift: 6 against 2 falls, since 6 < 7, but 6 against 0.8 lifts. With nothing in the
    // way and no offset both are 0, and the item stays where it is.
    if (viewDecides ? liftLeavesView : fall < lift + kFallPreference && fall <= kLongestWalk) {
        item.targetPosition = {at.x, at.y - fall};
        return true;
    }
    // The extra half unit brings the item clear of the obstacle. When neither way ends within the
    // longest walk, it returns to where it was picked up.
    item.targetPosition = viewDecides || lift <= kLongestWalk ? Vec3{at.x, at.y + lift + kLiftExtra} : item.pickUpPos;
    return false;
}

void Drop::SettleAfterLoad() {
    item.targetPosition = item.object->Position().WithZ(0);
    if (!item.isDoll) return;
    Vec3 hitpoint;
    // Starts above the doll, so that the surface it was resting on is not missed.
    const auto surface = item.FindSurface(item.targetPosition + Vec3{0, kSettleFromAbove}, hitpoint, forced);
    if (surface && surface->activityType != ActivityType::ICESKATING) item.PlaceOnSurface(surface, probe, hitpoint);
}

void Drop::NudgeDown() {
    const float y = outdoors ? probe.y - kNudge : std::max(probe.y - kNudge, kFloorLine);
    // Item and probe move by the same amount, also when the floor line cuts the step short: 0.1
    // above it, both go down by 0.1.
    item.object->SetPosition(item.object->Position() - Vec3{0, probe.y - y});
    probe.y = y;
}

void Drop::SortForTarget() const {
    item.SetAlwaysOnTop(item.onMenuBar);
    if (item.isDoll) return;
    if (!item.depthPointObject) item.depthPointObject = item.object;
    for (const Ref<depthsortobject> sorter : item.depthPointObject->FindAllInChildren<depthsortobject>()) {
        sorter->elevation = item.targetElevation;
    }
}

bool Drop::FindSeat(Ref<DollhouseSurface>& seat) const {
    const Vec2 bottom = item.sittingPosition->Position().XY();
    const std::vector<RayHit> hits = Physics::Ray(bottom, kStraightDown, outdoors ? kOutdoorSeatDepth : Physics::kFar);
    for (const RayHit& hit : hits) {
        const Ref<DollhouseSurface> surface = hit.object->Find<DollhouseSurface>();
        if (!surface || !IsSeatOrBed(*surface)) continue;
        // Checked before the test for a seat already found, so an unsuitable seat further along
        // the ray also fails the lesson.
        if (surface->activityType != ActivityType::SLIDE && InSlideLesson()) return false;
        // The first seat that passes is kept; later hits matter only to the lesson above.
        if (seat || IsBehindCurtain(*surface, hits) || IsClosed(surface->containerReference)) continue;
        if (!item.isBaby && item.cr && !SuitsAge(*surface, *item.cr)) continue;
        seat = surface;
        // Puts the doll's bottom on the seat. With the doll at 5, its bottom at 4 and the seat at
        // 1, the target is 1 - (4 - 5) = 2.
        item.targetPosition.y = hit.point.y - (bottom.y - item.object->Position().y);
    }
    return true;
}

void Drop::TakePose(Ref<DollhouseSurface> seat) const {
    const bool sleeps = seat && seat->surfaceType == SurfaceType::SLEEPING;
    // A seat that was just found counts even if it is a bed, where the sleeping pose below then
    // takes over. A kept surface has to be one for sitting.
    const bool sits = seat && (!keepsSurfaces || seat->surfaceType == SurfaceType::SITTING);
    if (seat) {
        item.PutOnSurface(seat);
        if (!item.doNotOccupy) seat->Occupy(item.object);
        item.placedOnSurface = seat;
        seat->Refresh();
    }
    if (item.sittingObject) item.sittingObject->SetActive(sits);
    if (item.standingObject) item.standingObject->SetActive(!sits);
    if (!sleeps) return item.DoSetDollSit(sits, seat && SeatsSideways(*seat));
    item.DoSetDoolSleep(true, forced);
    ServeDoll(item.object, DollTask::SLEEP);
}

void Drop::BounceToMenu() const {
    item.MoveDollTemporarilyToMenuBar();
    // Equality makes the help come once, at the fourth miss. A bounce within the nested drop below
    // counts on to five and stops here.
    if (++item.needTutorialCount != kMissesBeforeHelp) return;
    item.JumpTo(kAboveTutorialSlide);
    // Can start although a drop is under way, since Run bounces before it raises stillFalling.
    item.DropToGround();
    item.OnPlaced();
}

}  // namespace

void DollhouseItem::DropToGround(bool normalDrop, bool forceDrop, bool bMultiStart, bool afterLoad) {
    if (stillFalling || IsHeldInPlace(*this)) return;
    placedOnSurfaceSaved.clear();
    LeaveDetector(*this);
    if (!SceneState::IsSinglePlay() && !SharedView()) return;
    Drop{*this, forceDrop, bMultiStart, afterLoad}.Run(normalDrop);
}

}  // namespace roam
