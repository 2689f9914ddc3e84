/*
 * Moves the scene's camera once a frame. Update first handles a drag in edit mode and measures the
 * view, then follows, glides or scrolls by the kind of room; StayInBounds comes last, since it
 * needs the fresh view corners and the position that the others chose. Scroll calls leave a
 * movement in xOffset and yOffset, which is subtracted from the position frame after frame until
 * SlowScroll has worn it down to zero. Outdoors yOffset is such momentum too; indoors it is a
 * lasting offset that neither SlowScroll nor ResetScroll touches.
 */
#include "player/follow_cam.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/yard_editing.h"
#include "items/room.h"
#include "items/room_manager.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/player_controller.h"

namespace roam {

namespace {

constexpr float kCameraZ = -20;
constexpr float kMainScenePlayerScale = 0.75f;
constexpr float kMomentumLoss = 6;  // A second.
constexpr float kGlideSeconds = 0.5f;
constexpr float kGlideReach = 1;
constexpr float kSlotCenteringZoom = 9;  // Closer than this, a slot is framed by its middle and not its foot.
constexpr float kFollowDelay = 1;
constexpr float kFollowRate = 4;
constexpr float kLargestFollowSize = 12;
constexpr float kLargestJumpSize = 8;
constexpr float kTownSlope = 0.5f;

/// How far above a figure's feet the camera looks: 2.5 units more for every `sizeRange` of zooming out.
float EyeHeight(float size, float sizeRange) { return (size - 2) * 2.5f / sizeRange; }

/// One frame of a critically damped spring.
Vec2 Glide(Vec2 from, Vec2 goal, Vec2& velocity) {
    constexpr float kStiffness = 2 / kGlideSeconds;
    const Vec2 gap = from - goal;
    // Solves the spring exactly for the frame's length, so a long frame does not make it unstable.
    // From rest, 4 units off, after 0.5 s: drift = 4 * 4 * 0.5 = 8, decay = exp(-2) = 0.135, which
    // leaves (4 + 8) * 0.135 = 1.6 units.
    const Vec2 drift = (velocity + gap * kStiffness) * Time::Delta();
    const float decay = std::exp(-kStiffness * Time::Delta());
    velocity = (velocity - drift * kStiffness) * decay;
    return goal + (gap + drift) * decay;
}

float Slowed(float offset) {
    // At 60 frames a second 1 - 6 / 60 = 0.9 of the offset is left. A frame longer than a sixth of
    // a second would turn the factor negative and the scroll around, hence the floor of 0.
    const float slowed = offset * std::max(0.0f, 1 - kMomentumLoss * Time::Delta());
    return std::isnormal(slowed) ? slowed : 0;  // The smallest floats round back to themselves for ever.
}

/// A bound takes the momentum that it has absorbed, and gives none to a camera that began beyond it.
float AfterBound(float offset, float overshoot) {
    // The camera moves against the offset: -3 carries it 3 to the right. If 1 of that lies past
    // the bound, -3 + 1 = -2 remains; an overshoot of 5 stops at 0 instead of bouncing back.
    return Clamp(offset + overshoot, std::min(offset, 0.0f), std::max(offset, 0.0f));
}

}  // namespace

ROAM_COMPONENT(FollowCam);

void FollowCam::Describe(Type<FollowCam>& type) {
    type.Field("targetObject", &FollowCam::targetObject);
    type.Field("introTarget", &FollowCam::introTarget);
    type.Field("minX", &FollowCam::minX);
    type.Field("maxX", &FollowCam::maxX);
    type.Field("minY", &FollowCam::minY);
    type.Field("maxY", &FollowCam::maxY);
    type.Field("xOffset", &FollowCam::xOffset);
    type.Field("yOffset", &FollowCam::yOffset);
    type.Field("xScrolled", &FollowCam::xScrolled).InspectOnly();
    type.Field("bDisableScroll", &FollowCam::bDisableScroll).InspectOnly();
    type.Method("EnterSlider", &FollowCam::EnterSlider);
    type.Method("ExitSlider", &FollowCam::ExitSlider);
    type.Method("SetXOffset", &FollowCam::SetXOffset);
    type.Method("SetYOffset", &FollowCam::SetYOffset);
    type.Method("ResetScroll", &FollowCam::ResetScroll);
}

void FollowCam::Wake() {
    Singleton::Wake();
    // A second instance must not take over as the current camera.
    if (IsDuplicate()) return;
    BecomeCurrent(*this);
    camera = object->Find<Camera>();

    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    if (!room || !room->isMainScene) return;
    // A stored position of all zeros counts as none, and the room's first start position stands in
    // for it.
    Vec3 start = gin::mainScenePosition;
    if (start == Vec3{}) {
        if (room->characterStartPositions.empty() || !room->characterStartPositions[0]) return;
        start = room->characterStartPositions[0]->Position();
    }
    object->SetPosition({start.x, start.y + EyeHeight(camera->size, kLargestJumpSize), kCameraZ});
}

void FollowCam::ScrollX(float speedX) {
    xScrolled = true;
    xOffset = Time::Delta() * speedX;
}

void FollowCam::ScrollY(float speedY) {
    xScrolled = true;
    yOffset = Time::Delta() * speedY;
}

void FollowCam::ScrollPos(float x, float y) {
    xScrolled = true;
    xOffset += x;
    // Indoors a finger's vertical movement must not alter the lasting offset.
    if (NetworkRoomManager::IsOutdoors()) yOffset += y;
}

void FollowCam::SlowScroll() {
    if (!xScrolled) return;
    xOffset = Slowed(xOffset);
    if (NetworkRoomManager::IsOutdoors()) yOffset = Slowed(yOffset);
    // The exact comparison works because Slowed ends in a true zero.
    if (xOffset == 0 && yOffset == 0) ResetScroll();
}

void FollowCam::ResetScroll() {
    if (!xScrolled) return;
    // The target goes with the scroll, so a caller that wants a new one sets it after this call,
    // as ActionIcon::JumpCamera does. Without a live scroll the early return keeps the target.
    targetObject = nullptr;
    xScrolled = false;
    xOffset = 0;
    if (NetworkRoomManager::IsOutdoors()) yOffset = 0;
}

void FollowCam::Update() {
    DragInEditMode();
    // Measured each frame because the zoom changes the camera's size, and before anything that
    // reads minVec and maxVec.
    MeasureView(NetworkRoomManager::IsOutdoors() ? 0 : yOffset);

    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    if (room && !YardEditing::IsEditing()) {
        if (!room->isDollhouse) {
            Follow();
        } else if (room->isOutside) {
            MoveOutdoors();
        } else if (!bDisableScroll) {
            object->SetPosition({object->Position().XY() - Vec2{xOffset, 0}, kCameraZ});
        }
    }
    // While editing, the yard's editor keeps the view on the yard, also past the room's bounds for its edges.
    if (YardEditing::IsEditing()) {
        if (const auto kept = YardEditing::Current()->KeepCameraInYard(object->Position().XY())) {
            object->SetPosition({*kept, object->Position().z});
            return;
        }
    }
    StayInBounds();
}

void FollowCam::DragInEditMode() {
    // The slider's flag is the HUD's of the frame before, which knew nothing yet of a finger that lands now.
    const bool canDrag = YardEditing::IsEditing() && Input::PointerHeld() && (Input::PointerPressed() || !slider);
    if (canDrag && Input::PointerPressed() && !gin::IsPointerOverUI()) {
        bDrag = true;
        prevPosition = PointerWorldPoint();  // A finger, unlike a mouse, was nowhere before it landed.
    }
    // The order matters: canDrag implies editing, so the yard is asked for its dragged item only
    // while one is being edited.
    bDrag = bDrag && canDrag && !YardEditing::Current()->DraggedItem();
    // The camera goes the opposite way, which keeps the grabbed point of the world under the
    // finger.
    if (bDrag) object->SetPosition(object->Position() - (PointerWorldPoint() - prevPosition));
    // Read again after the move: the camera's own shift would otherwise count as finger movement
    // in the next frame.
    prevPosition = PointerWorldPoint();
}

void FollowCam::MeasureView(float raisedBy) {
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    if (room && room->isMainScene) playerScale = kMainScenePlayerScale;

    // The camera's size is half the height of its view: size 5 at an aspect of 2 gives a half view
    // of 10 by 5.
    const Vec2 half{camera->size * camera->Aspect(), camera->size};
    minVec = -half - Vec2{0, raisedBy};
    maxVec = half - Vec2{0, raisedBy};
}

void FollowCam::MoveOutdoors() {
    HudState* const hud = HudState::Current();
    if (hud && hud->isIntroPlaying && NetworkRoomManager::Instance()->disableControls && introTarget) {
        object->SetPosition({introTarget->Position().XY(), kCameraZ});
    }
    // The avatar as target does not pull the camera here; it leaves the view free to scroll.
    // During a glide the scroll offsets are not applied.
    if (targetObject && !targetObject->Find<PlayerControlMain>()) {
        GlideToTarget();
    } else if (!bDisableScroll) {
        object->SetPosition({object->Position().XY() - Vec2{xOffset, yOffset}, kCameraZ});
    }
}

void FollowCam::GlideToTarget() {
    HudState* const hud = HudState::Current();
    Vec2 goal = targetObject->Position().XY();
    // The extra height belongs to the target given to GlideTo; one assigned directly to
    // targetObject is framed by its foot.
    if (targetObject == framedTarget && hud && hud->zoomFactor < kSlotCenteringZoom) goal.y += framedMiddle;
    goal.x = std::max(std::min(goal.x, maxX - maxVec.x), minX - minVec.x);
    goal.y = std::max(std::min(goal.y, maxY), minY);

    const Vec2 position = Glide(object->Position().XY(), goal, speed);
    object->SetPosition({position, kCameraZ});

    // A goal beyond the bounds is reached when the view can come no closer; else the glide would hold it for good.
    if (!bDisableScroll) goal.y = LimitY(goal, kScrollBand);
    // Letting go of the target hands the camera back to scrolling from the next frame on.
    if (Distance(position, goal) >= kGlideReach) return;
    targetObject = nullptr;
}

void FollowCam::GlideTo(Ref<Object> target, float middleAbove) {
    targetObject = framedTarget = target;
    framedMiddle = middleAbove;
}

void FollowCam::Follow() {
    if (!targetObject) return;
    // The timer is not restarted for a new target, so the delay holds back only the first second
    // of following.
    internalTimer += Time::Delta();
    if (internalTimer <= kFollowDelay) return;

    const float height = EyeHeight(std::min(camera->size, kLargestFollowSize), kLargestFollowSize);
    const Vec3 goal = targetObject->Position() + Vec3{-xOffset, height - yOffset, kCameraZ};
    // Covers a share of the remaining gap: a fifth in a frame of 0.05 s.
    object->SetPosition(Lerp(object->Position(), goal, Time::Delta() * kFollowRate));
}

float FollowCam::LimitY(Vec2 position, Band band) const {
    if (NetworkRoomManager::IsOutdoors()) {
        // The strip sinks by half a unit for each unit to the right. With minX 0, x 40 and
        // kScrollBand, low is -20 - 23 = -43, and a view of half height 5 may stand between -38
        // and 82.
        const float low = (minX - position.x) * kTownSlope + band.bottom;
        position.y = Clamp(position.y, low - minVec.y, low + band.height - maxVec.y);
    }
    // The scene's rectangle comes last and so wins over the band.
    return Clamp(position.y, minY - minVec.y, maxY - maxVec.y);
}

Vec2 FollowCam::BoundedView(Vec2 wanted, float left, float right) const {
    const float leftmost = left - minVec.x;
    const float rightmost = right - maxVec.x;
    // A view wider than the room is centred, as its limits cross: from 0 to 10 with a half width
    // of 8 they are 8 and 2, and x becomes 5.
    const float x = leftmost > rightmost ? (left + right) / 2 : Clamp(wanted.x, leftmost, rightmost);
    // The band depends on x, so the bounded x goes in and not the wanted one.
    return {x, LimitY({x, wanted.y}, kScrollBand)};
}

void FollowCam::StayInBounds() {
    const Vec3 position = object->Position();
    const auto [x, y] = BoundedView(position.XY(), minX, maxX);

    const bool outdoors = NetworkRoomManager::IsOutdoors();
    if (xScrolled) {
        // What the bound cut off is the overshoot; taking it from the offset keeps a scroll from
        // pushing on against the edge.
        xOffset = AfterBound(xOffset, position.x - x);
        if (outdoors) yOffset = AfterBound(yOffset, position.y - y);
    }
    if (!outdoors) {
        object->SetPosition({x, y + yOffset, position.z});
    } else if (!bDisableScroll) {
        // With scrolling disabled outdoors the position stays where the earlier steps put it.
        object->SetPosition({x, y, position.z});
    }
}

void FollowCam::JumpToTarget() {
    // Callers may have just changed the bounds or target, and the jump does not wait for Update to
    // measure the view.
    MeasureView(yOffset);
    Vec3 position = object->Position();
    if (targetObject) {
        const float height = EyeHeight(std::min(camera->size, kLargestJumpSize), kLargestJumpSize);
        position = targetObject->Position() + Vec3{-xOffset, height - yOffset, kCameraZ};
    }
    const float x = Clamp(position.x, minX - minVec.x, maxX - maxVec.x);
    if (xScrolled) xOffset = AfterBound(xOffset, position.x - x);
    object->SetPosition({x, LimitY({x, position.y}, kJumpBand) + yOffset, position.z});

    const Ref<PlayerControlMain> player = PlayerControlMain::Local();
    if (player && player->prevRoom) player->prevRoom->UnloadRoomBackgrounds();
}

}  // namespace roam
