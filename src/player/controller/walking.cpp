/*
 * Turns taps, network positions and planned paths into motion of the avatar's body. Whoever starts
 * a walk sets targetPosition, FollowPath replaces it with the next point of walkPath, and Move
 * then strides towards it or rests, depending on bMove. The field dif is a decaying sum of
 * measured speeds by which Stride tells a walk from a blocked one, so it has to be refreshed when
 * a walk starts.
 */
#include "core/game_state.h"
#include "core/yard_editing.h"
#include "items/item/scene_rules.h"
#include "items/place.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/skeleton/skeleton.h"
#include "player/controller/animations.h"
#include "player/follow_cam.h"
#include "player/hooks.h"
#include "player/path_finder.h"
#include "player/player_controller.h"

namespace roam {

namespace {

constexpr float kWalkSpeed = 4;
constexpr float kRunSpeed = 10;
constexpr float kSpeedSmoothing = 8;  // A second, like the next.
constexpr float kProgressDecay = 4;
constexpr float kStuckProgress = 5;

// Squared distances.
constexpr float kWalkWithin = 30;
// About 0.35 units, wider than the 0.22 of kAtTarget, so a path point is dropped before Stride
// would stop steering towards it.
constexpr float kAtPathPoint = 0.125f;
constexpr float kAtTarget = 0.05f;
constexpr float kSetsOutBeyond = 2;

constexpr float kWaitAfterTap = 0.25f;
constexpr float kWaitAfterRising = 0.65f;
constexpr Vec3 kStepFromBed{0, -2};
constexpr Vec3 kStepFromSeat{0, -0.5f};

}  // namespace

void PlayerControlMain::TapToWalk() {
    if (isHidden || bAI || !IsOwnAvatar() || waitTimer > 0 || draggedItem || YardEditing::IsEditing()) return;
    if (!Input::PointerHeld() || gin::IsPointerOverUI()) return;

    // The first tap on a resting avatar only makes it rise and step off; the wait keeps the same
    // touch from also choosing a destination.
    if (IsAtRest()) {
        const Ref<Object> exit = bSleep && goToPlace ? goToPlace->exitPoint : nullptr;
        targetPosition = (exit ? exit->Position() : targetPosition + (bSleep ? kStepFromBed : kStepFromSeat)).WithZ(0);
        StandUp();
        dif = kFreshProgress;
        waitTimer = kWaitAfterRising;
        return;
    }
    if (goToPlace || (FollowCam::Instance() && FollowCam::Instance()->slider)) return;
    const Vec2 point = PointerWorldPoint();
    if (point.y >= kMenuStripTop || !InDollhouseScene()) WalkToPointer(point);
}

void PlayerControlMain::WalkToPointer(Vec2 point) {
    targetPosition = point;
    const float squaredDistance = (targetPosition - object->Position()).SquaredLength();
    // A squared distance that passes neither test leaves bRun as it was, so the gait does not
    // flicker while a held finger moves. The walking limit of 30 is about 5.5 units.
    if (squaredDistance > kRunsBeyond) bRun = true;
    if (squaredDistance < kWalkWithin) bRun = false;
    dif = kFreshProgress;

    if (!Input::PointerPressed() || frameHits.hotspot) {  // A held finger is followed in a straight line.
        if (targetWaypoint) targetWaypoint->SetPosition(targetPosition);
        walkPath.clear();
        // bMove is not set here: an avatar at rest sets out through Move once the target is more
        // than about 1.4 units away, the root of kSetsOutBeyond.
        waitTimer = kShortWait;
        return;
    }
    if (targetWaypoint) targetWaypoint->Destroy();
    // The marker must exist before PathFinding, which moves it to the goal the planner settled on.
    targetWaypoint = Instantiate(refCircle, {.position = targetPosition});
    bMove = true;
    PathFinding();
    waitTimer = kWaitAfterTap;
    if (FollowCam::Instance()) FollowCam::Instance()->ResetScroll();
}

void PlayerControlMain::PathFinding() {
    PlannedWalk walk = PlanWalk(object->Position().XY(), targetPosition.XY());
    if (targetWaypoint) targetWaypoint->SetPosition(walk.goal);
    walkPath = std::move(walk.points);
    // With an empty plan targetPosition stays as it was, and the avatar heads straight for it.
    if (!walkPath.empty()) targetPosition = walkPath.front();
}

void PlayerControlMain::FollowPath() {
    if (noControl) walkPath.clear();
    if (walkPath.empty()) return;
    bMove = true;
    targetPosition = walkPath.front();
    // After the last point is erased, targetPosition still holds it, so Stride covers the rest of
    // the way and then halts.
    if ((targetPosition - object->Position()).SquaredLength() < kAtPathPoint) walkPath.erase(walkPath.begin());
}

void PlayerControlMain::NetMoveTo(Vec3 pos) {
    if (IsOwnAvatar()) return;
    targetPosition = pos;
    SetOut();
}

void PlayerControlMain::Wait() {
    waitTimer = kShortWait;
    doNotMove = true;
    walkPath.clear();
    if (targetWaypoint) targetWaypoint->Destroy();
    bMove = false;
}

void PlayerControlMain::SetOut() {
    bMove = true;
    dif = kFreshProgress;
}

void PlayerControlMain::Halt() {
    bMove = false;
    body->velocity = {};
    dif = 0;
    if (bSpecialZone) Front().Play(kFrontBounce, true);
}

void PlayerControlMain::Move() {
    if (noControl) {
        // Without control the avatar is pinned to targetPosition, and a walk under way ends here,
        // so the code below goes on to the resting branch.
        object->SetPosition(targetPosition);
        if (bMove) {
            bRun = false;
            Halt();
        }
    }
    if (bMove) {
        // Stride divides by the frame time, so a frame of zero length must not reach it.
        if (Time::Delta() > 0) Stride();
        return;
    }

    prevSpeed = 0;
    // Kept current at rest, so that the first stride does not count an earlier change of position
    // as speed.
    prevPos = object->Position();
    const bool isCalledAway = bJump || (targetPosition - prevPos).SquaredLength() > kSetsOutBeyond;
    if (isCalledAway && !noControl && !automatronObject) {
        SetOut();
        if (IsAtRest()) StandUp();
        return;
    }
    body->velocity = {};
    dif = 0;
    Idle();
}

void PlayerControlMain::Stride() {
    const Vec3 position = object->Position();
    const float speed = Distance(std::exchange(prevPos, position), position) / Time::Delta();
    prevSpeed += (speed - prevSpeed) * Time::Delta() * kSpeedSmoothing;
    // At 60 frames a second, a steady speed of 4 holds dif near 60, since each frame adds 4 and
    // then takes off a fifteenth. If the body is blocked, nothing is added and dif falls below 5
    // after about 37 frames, or 0.6 seconds, which ends the walk.
    dif += speed;

    targetPosition.z = 0;
    const Vec2 toTarget = (targetPosition - position).XY();
    if (dif < kStuckProgress) {
        targetPosition = position;
        walkPath.clear();
        bRun = false;
        Halt();
    } else if (toTarget.SquaredLength() > kAtTarget) {
        const float size = WorldSize();
        body->velocity = toTarget.Normalized() * (bRun ? kRunSpeed : kWalkSpeed) * size;
        object->SetLocalScale({toTarget.x > 0 ? -size : size, size, size});  // Unmirrored, it faces left.
    } else if (walkPath.empty()) {
        Halt();
    }
    dif *= 1 - kProgressDecay * Time::Delta();
    // Both ways of halting lead here, so a walk to a place that got stuck also counts as arriving.
    if (!bMove && goToPlace) ArriveAtPlace();
}

void PlayerControlMain::FollowRide() {
    if (!automatronObject) {
        object->SetLocalAngle(0);
        return;
    }
    const Ref<AvatarRide> ride = automatronObject->Find<AvatarRide>();
    const Ref<Object> seat = ride ? ride->RiderSeat() : nullptr;
    if (!seat) return;
    // Both positions move with the seat, so Move sees no distance to cover and the next stride
    // measures no leap.
    targetPosition = prevPos = seat->Position();
    object->SetPosition(targetPosition);
    object->SetLocalAngle(seat->Angle());
    object->SetLocalScale(seat->LocalScale() * WorldSize());
}

}  // namespace roam
