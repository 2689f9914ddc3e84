/*
 * Flies the toy drone with arrow buttons, which only set flags; `Update` turns the flags into
 * speed and the speed into position. A flight begins when `Update` finds the drone's item tapped,
 * and `flying` lets the steps after that run until `ExitPressed`. `TakeOff` and `ExitPressed` are
 * a pair: touches, drawing order, animation and controls that the one switches are switched back
 * by the other.
 */
#include "gadgets/drone.h"

#include "items/depth_sorter.h"
#include "items/item/dollhouse_item.h"
#include "items/room.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/math/scalar.h"
#include "platform/physics/collider.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/follow_cam.h"
#include "player/player_controller.h"

namespace roam {
namespace {

// How far inside the room's or the view's edges an arrow still pushes it.
constexpr float kSideMargin = 5.5f;
// These two margins serve outdoors alone; indoors the fixed heights below take their place.
constexpr float kTopMargin = 5.5f;
constexpr float kBottomMargin = 6.5f;
// Indoors the arrows push it up to this height, and down to this.
constexpr float kIndoorTop = 5.5f;
// Both heights lie inside `kHighest` and `kLowest`, so an arrow stops pushing at 5.5 or -6.5,
// before the drone is stopped at 6.5 or -7.
constexpr float kIndoorBottom = -6.5f;
// How near the room's or the view's edge it may glide: about half its width.
constexpr float kWallGap = 1.5f;
// The share of the way to the drone that the view scrolls in a second.
constexpr float kViewFollowRate = 3;

// Skips a null target and one without a collider, so optional doors and obstacles need no check by
// the caller.
void SetCatching(const Ref<Object>& target, bool catching) {
    if (!target) return;
    if (const Ref<Collider> collider = target->Find<Collider>()) collider->SetEnabled(catching);
}

// An animator on the object itself goes before one on a child.
Ref<Animator> AnimatorOf(const Ref<Object>& target) {
    if (!target) return nullptr;
    const Ref<Animator> own = target->Find<Animator>();
    return own ? own : target->FindInChildren<Animator>();
}

}  // namespace

ROAM_COMPONENT(Dollhouse_drone);

void Dollhouse_drone::Describe(Type<Dollhouse_drone>& type) {
    type.Field("gameUI", &Dollhouse_drone::gameUI).Required();
    type.Field("drone", &Dollhouse_drone::drone).Required();
    type.Field("door", &Dollhouse_drone::door);
    type.Field("door2", &Dollhouse_drone::door2);
    type.Field("buttonUp", &Dollhouse_drone::buttonUp);
    type.Field("buttonDown", &Dollhouse_drone::buttonDown);
    type.Field("buttonLeft", &Dollhouse_drone::buttonLeft);
    type.Field("buttonRight", &Dollhouse_drone::buttonRight);
    type.Field("buttonOff", &Dollhouse_drone::buttonOff);
    type.Field("room", &Dollhouse_drone::room).Required();
    type.Field("toDisable", &Dollhouse_drone::toDisable);
    type.Field("bOutside", &Dollhouse_drone::bOutside);
    type.Field("buttonSound", &Dollhouse_drone::buttonSound);
    type.Field("activateSound", &Dollhouse_drone::activateSound);
    type.Field("UpPointerDown", &Dollhouse_drone::UpPointerDown).InspectOnly();
    type.Field("DownPointerDown", &Dollhouse_drone::DownPointerDown).InspectOnly();
    type.Field("LeftPointerDown", &Dollhouse_drone::LeftPointerDown).InspectOnly();
    type.Field("RightPointerDown", &Dollhouse_drone::RightPointerDown).InspectOnly();
    type.Field("velocityx", &Dollhouse_drone::velocityx).InspectOnly();
    type.Field("velocityy", &Dollhouse_drone::velocityy).InspectOnly();
    // The `Clicked` methods set an arrow's flag and the `Click` methods clear it; a caller that
    // swaps the two leaves the arrow held.
    type.Method("UpClicked", &Dollhouse_drone::UpClicked);
    type.Method("DownClicked", &Dollhouse_drone::DownClicked);
    type.Method("LeftClicked", &Dollhouse_drone::LeftClicked);
    type.Method("RightClicked", &Dollhouse_drone::RightClicked);
    type.Method("UpClick", &Dollhouse_drone::UpClick);
    type.Method("DownClick", &Dollhouse_drone::DownClick);
    type.Method("LeftClick", &Dollhouse_drone::LeftClick);
    type.Method("RightClick", &Dollhouse_drone::RightClick);
    type.Method("ExitPressed", &Dollhouse_drone::ExitPressed);
}

// Plays the sound once for a press, while the flag goes on pushing in each frame until it is
// cleared.
void Dollhouse_drone::Press(bool& arrow) {
    arrow = true;
    if (buttonSound) buttonSound->Play();
}

Dollhouse_drone::Limits Dollhouse_drone::FlightLimits() const {
    if (bOutside) {
        const Ref<FollowCam> view = room ? room->Find<FollowCam>() : nullptr;
        if (!view) return {};
        return {view->minX + kSideMargin, view->maxX - kSideMargin, view->minY + kBottomMargin,
                view->maxY - kTopMargin};
    }
    const Ref<DollhouseRoom> walls = room ? room->Find<DollhouseRoom>() : nullptr;
    if (!walls) return {};
    return {walls->minX + kSideMargin, walls->maxX - kSideMargin, kIndoorBottom, kIndoorTop};
}

void Dollhouse_drone::Update() {
    if (!drone) return;
    const Ref<DollhouseItem> item = drone->Find<DollhouseItem>();
    const float dt = Time::Delta();
    // Tested before `flying`, so the first step of the flight follows in the same frame.
    if (item && item->isTapped && gameUI) TakeOff(*item);
    // Between flights the drone is an item like any other, which falls, and is dragged, by itself.
    if (!flying) return;

    Accelerate(dt, drone->Position());
    // Drag takes a share of the speed, so the drone has a top speed: with an arrow held, a thrust
    // of 20 and a drag of 2 balance at just under 10 units a second.
    velocityx -= velocityx * dt * kDrag;
    velocityy -= velocityy * dt * kDrag;
    Vec3 position = drone->Position() + Vec3{velocityx * dt, velocityy * dt, 0};
    // Stops the position alone; the speed is left for drag to wear off.
    if (!bOutside && position.y > kHighest) position = {position.x, kHighest, 0};
    if (!bOutside && position.y < kLowest) position = {position.x, kLowest, 0};
    // Let go by the arrows beyond their limits, it glides on only as far as the walls.
    const Limits limits = FlightLimits();
    // False for the zero limits of a missing room, and for one no wider than the two margins, 11
    // units; the sides are then not clamped.
    if (limits.left < limits.right) {
        // Takes the arrows' margin off again and leaves the gap: between walls at -20 and 20 the
        // arrows stop pushing at 14.5, but the drone may glide to 18.5.
        position.x = Clamp(position.x, limits.left - kSideMargin + kWallGap, limits.right + kSideMargin - kWallGap);
    }
    drone->SetPosition(position);
    // Keeps the item's target at the flown position, so that no old target is left over when the
    // flight ends.
    if (item) item->targetPosition = position;
    KeepInView(position, dt);
}

// The view scrolls after the drone, so that it can be flown through the whole room.
void Dollhouse_drone::KeepInView(Vec3 position, float dt) {
    const Ref<FollowCam> view = FollowCam::Instance();
    if (!view) return;
    const Vec3 at = view->object->Position();
    // Follows sideways only. Each frame covers a share of the distance left, 5 percent at 60
    // frames a second, so the view eases after the drone.
    view->object->SetPosition({Lerp(at.x, position.x, dt * kViewFollowRate), at.y, at.z});
}

void Dollhouse_drone::Accelerate(float dt, Vec3 position) {
    const Limits limits = FlightLimits();
    const Ref<Animator> animator = AnimatorOf(drone);
    // Past its limit an arrow adds nothing but takes no speed away either. Opposite arrows held
    // together cancel out. "isFlying" stays set after the arrow is let go, until `ExitPressed`
    // clears it.
    const auto push = [&](bool held, bool within, float& speed, float sign) {
        if (!held || !within) return;
        speed += sign * kThrust * dt;
        if (animator) animator->SetBool("isFlying", true);
    };
    push(UpPointerDown, position.y <= limits.top, velocityy, 1);
    push(DownPointerDown, position.y >= limits.bottom, velocityy, -1);
    push(LeftPointerDown, position.x >= limits.left, velocityx, -1);
    push(RightPointerDown, position.x <= limits.right, velocityx, 1);
}

void Dollhouse_drone::TakeOff(DollhouseItem& item) {
    flying = true;
    SetOnTop(true);
    if (const Ref<Animator> animator = AnimatorOf(drone)) animator->SetBool("isTapped", true);
    // In flight the drone is steered by the arrows, so it takes no touches itself.
    SetCatching(drone, false);
    gameUI->SetActive(true);
    for (const Ref<Object>& shut : {door, door2}) {
        const Ref<Animator> doorAnimator = shut ? shut->Find<Animator>() : nullptr;
        // Only a door whose "click" is set is shut and stops catching touches; another is left as
        // it is.
        if (!doorAnimator || !doorAnimator->GetBool("click")) continue;
        doorAnimator->SetBool("click", false);
        SetCatching(shut, false);
    }
    SetObstaclesCatching(false);
    // Left set, it would start the flight anew in the next frame.
    item.isTapped = false;
}

void Dollhouse_drone::ExitPressed(int exitIndex) {
    flying = false;
    // With another index the flight ends just the same, but the player's `noControl` is not
    // touched.
    if (exitIndex == 0) {
        if (const Ref<PlayerControlMain> player = PlayerControlMain::Local()) player->noControl = false;
    }
    // Both doors catch touches again, including one that `TakeOff` passed over, but neither is
    // opened again.
    SetDoorsCatching(true);
    velocityx = velocityy = 0;
    // An arrow may still be held when its panel is hidden; its flag must not carry over into the
    // next flight.
    UpPointerDown = DownPointerDown = LeftPointerDown = RightPointerDown = false;
    if (const Ref<Animator> animator = AnimatorOf(drone)) {
        animator->SetBool("isFlying", false);
        animator->SetBool("isTapped", false);
    }
    if (activateSound) activateSound->Play();
    if (const Ref<DollhouseItem> item = drone ? drone->Find<DollhouseItem>() : nullptr) {
        item->OnPlaced(false);
        // Cleared so that the next `Update` does not take off again.
        item->isTapped = false;
        item->DropToGround(true, false, false, false);
    }
    SetCatching(drone, true);
    if (gameUI) gameUI->SetActive(false);
    SetObstaclesCatching(true);
    SetOnTop(false);
}

void Dollhouse_drone::SetDoorsCatching(bool catching) {
    SetCatching(door, catching);
    SetCatching(door2, catching);
}

void Dollhouse_drone::SetObstaclesCatching(bool catching) {
    for (const Ref<Object>& obstacle : toDisable) SetCatching(obstacle, catching);
}

void Dollhouse_drone::SetOnTop(bool onTop) {
    if (!drone) return;
    // Includes inactive parts, so that one shown in mid-flight is in front too and none keeps the
    // flag afterwards.
    for (const Ref<depthsortobject>& sorter : drone->FindAllInChildren<depthsortobject>(Inactive::Include)) {
        sorter->alwaysOnTop = onTop;
    }
}

}  // namespace roam
