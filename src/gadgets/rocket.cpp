/*
 * Flies a tapped item by steering it towards a string of random goals. A positive flyTimer is what
 * marks a flight: Launch sets it, Update counts it down, IsItemInFlight reports it and Land clears
 * it. Within a frame the goal is renewed first, then velocity, position, smoke and lean follow
 * from it, and landing comes last.
 */
#include "gadgets/rocket.h"

#include <cmath>

#include "items/item/dollhouse_item.h"
#include "items/room.h"
#include "platform/animation/animator.h"
#include "platform/math/random.h"
#include "platform/math/scalar.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/follow_cam.h"
#include "player/player_controller.h"

namespace roam {
namespace {

constexpr float kShortestLeg = 0.2f;  // Seconds between goals.
constexpr float kLongestLeg = 1;
constexpr float kSteering = 2;  // How fast its velocity turns to the goal.
// It leans as if it were also falling at this speed, so that it stands upright when still.
constexpr float kUprightSpeed = 5;

Ref<Object> PlayersRoom() {
    const Ref<PlayerControlMain> player = PlayerControlMain::Local();
    return player && player->currentRoom ? player->currentRoom->object : nullptr;
}

// Launch turns the collider off and Land turns it on again, so every flight has to end through
// Land.
void SetCatching(Object& target, bool catching) {
    if (const Ref<Collider> collider = target.Find<Collider>()) collider->SetEnabled(catching);
}

}  // namespace

ROAM_COMPONENT(DollhouseRocket);

void DollhouseRocket::Describe(Type<DollhouseRocket>& type) {
    type.Field("flyTimer", &DollhouseRocket::flyTimer).InspectOnly();
    type.Field("flyDelay", &DollhouseRocket::flyDelay).InspectOnly();
    type.Field("room", &DollhouseRocket::room).InspectOnly();
    type.Field("targetPos", &DollhouseRocket::targetPos).InspectOnly();
    type.Field("velocity", &DollhouseRocket::velocity).InspectOnly();
    type.Field("smoke", &DollhouseRocket::smoke);
}

bool DollhouseRocket::IsItemInFlight(const DollhouseItem& item) const { return item.object == object && flyTimer > 0; }

// At rest atan2(-5, 0) gives -90, and adding 90 makes 0. Flying right at 5 gives -135 + 90 = -45.
// The sum can reach 270, hence the wrap.
float DollhouseRocket::Tilt(Vec3 velocity) {
    float angle = Degrees(std::atan2(-(velocity.y + kUprightSpeed), -velocity.x)) + 90;
    if (angle > 180) angle -= 360;
    return angle;
}

DollhouseRocket::Span DollhouseRocket::GoalSpan() const {
    if (const Ref<DollhouseRoom> walls = room ? room->Find<DollhouseRoom>() : nullptr) {
        return {walls->minX, walls->maxX};
    }
    if (const Ref<FollowCam> view = FollowCam::Instance()) return {view->minX, view->maxX};
    const float x = object->Position().x;
    return {x, x};
}

void DollhouseRocket::Update() {
    const Ref<DollhouseItem> item = object->Find<DollhouseItem>();
    if (!item) return;
    if (item->isTapped) Launch(*item);
    if (flyTimer <= 0) return;

    const float dt = Time::Delta();
    flyTimer -= dt;
    flyDelay -= dt;
    if (flyDelay <= 0) {
        // Checked only when a goal is due. Outdoors both sides are null and match. Once the player
        // has changed rooms, the zeroed timer lets this frame finish and then land the rocket.
        if (PlayersRoom() != room) {
            flyTimer = 0;
        } else {
            NewGoal(*item);
        }
    }

    const Vec3 position = object->Position();
    // The wanted velocity equals the way left, so it flies faster towards far goals. From rest, 10
    // units away and with a frame of 0.1 s, it gains 10 * 0.1 * 2 = 2 units a second.
    velocity += (targetPos - position - velocity) * (dt * kSteering);
    const Vec3 next = position + velocity * dt;
    object->SetPosition(next);
    item->targetPosition = next;
    Puff(Distance(position, next));

    const float tilt = Tilt(velocity);
    item->angleOnSurface = item->targetAngle = tilt;
    object->SetAngle(tilt);

    if (flyTimer <= 0) Land(*item);
}

void DollhouseRocket::Launch(DollhouseItem& item) {
    item.isTapped = false;
    flyTimer = kFlight;
    SetCatching(*object, false);
    // No delay, so Update picks the first goal in this same frame, before it steers.
    flyDelay = 0;
    velocity = {};
    room = PlayersRoom();
    smokeOwed = 0;
    if (smoke) smoke->SetEnabled(true);
}

void DollhouseRocket::NewGoal(DollhouseItem& item) {
    const Span span = GoalSpan();
    const float x = Random::Real(span.from, span.to);
    const float y = Random::Real(kLowestGoal, kHighestGoal);
    targetPos = {x, y, 0};
    item.targetElevation = y + kElevationAbove;
    flyDelay = Random::Real(kShortestLeg, kLongestLeg);
}

void DollhouseRocket::Puff(float distance) {
    if (!smoke) return;
    smokeOwed += distance * kSmokePerUnit;
    const int puffs = static_cast<int>(smokeOwed);
    // Carries the fraction over, so short steps still add up: 0.3 units owe 2.4 puffs, of which 2
    // are emitted and 0.4 wait for the next frame.
    smokeOwed -= static_cast<float>(puffs);
    if (puffs > 0) smoke->Emit(puffs);
}

void DollhouseRocket::Land(DollhouseItem& item) {
    flyTimer = 0;
    SetCatching(*object, true);
    item.angleOnSurface = 0;
    item.OnPlaced(false);
    // A tap left set here would launch it again on the next Update.
    item.isTapped = false;
    item.DropToGround(true, false, false, false);
    if (const Ref<Animator> animator = object->Find<Animator>()) animator->SetBool("click", false);
}

}  // namespace roam
