/*
 * Pulls the truck towards a target point and picks the drawing and sounds to match. While it is
 * dragged, SetTargetPosition moves the target, Update runs the engine and makes the body movable,
 * and FixedUpdate turns the distance to the target into velocity. DragOff moves the target ahead
 * so that the truck rolls out, and ForceStop pins it in place. The trigger areas switch on the
 * directions that Face uses to choose a drawing, and record when the truck stands at a bin.
 */
#include "player/draggable_car.h"

#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/hud_state.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/audio/sound_source.h"
#include "platform/lists.h"
#include "platform/physics/body.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/traffic.h"

namespace roam {
namespace {

constexpr float kSlack = 2;  ///< A finger any closer does not pull.
constexpr float kMovingSpeed = 0.7f;
constexpr float kRestingSpeed = 1;
constexpr float kEngineDelaySeconds = 0.3f;
constexpr float kIdleSeconds = 8;

}  // namespace

ROAM_COMPONENT(DraggableCar);

void DraggableCar::Describe(Type<DraggableCar>& type) {
    type.Field("forceAmount", &DraggableCar::forceAmount);
    type.Field("maxSpeed", &DraggableCar::maxSpeed);
    type.Field("stopDistance", &DraggableCar::stopDistance);
    type.Field("dropPoint", &DraggableCar::dropPoint);
    type.Field("soundEffects", &DraggableCar::soundEffects);
    type.Field("lights", &DraggableCar::lights);
    type.Field("bForceStop", &DraggableCar::bForceStop).InspectOnly();
    type.Field("bDragged", &DraggableCar::bDragged).InspectOnly();
}

void DraggableCar::Wake() {
    animator = object->Find<Animator>();
    rigid = object->Find<Body>();
    audioSource = object->Find<SoundSource>();
    originalScale = object->LocalScale();
    targetPosition = object->Position();
    bDisplayTutorial = LocalItemData::Instance() && LocalItemData::Instance()->missionsData.isFirstGarbageMission;
}

void DraggableCar::SetTargetPosition(Vec3 point) {
    // Ignored during a forced stop, so a finger still on the screen cannot move the target that
    // ForceStop has set.
    if (!bForceStop) targetPosition = point.WithZ(0);
}

void DraggableCar::DragOff() {
    bDragged = false;
    draggedFor = 0;
    Coast();
    PlayEffect(1);
}

// It waits where it is for the bag: a truck that coasted on would carry the bag's target away from it.
void DraggableCar::ForceStop() {
    bForceStop = true;
    targetPosition = object->Position();
    if (rigid) rigid->velocity = {};
}

// At 4 units a second and a stopDistance of 5 the target lies 20 units ahead, and FixedUpdate
// slows the truck as it gets nearer.
void DraggableCar::Coast() { targetPosition = object->Position() + rigid->velocity * stopDistance; }

void DraggableCar::FixedUpdate() {
    const float speed = rigid->velocity.Length();
    animator->SetBool("moving", speed > kMovingSpeed);
    const bool isDriven = bDragged && !bForceStop && HudState::Current() && HudState::Current()->bMissionMode;
    if (!isDriven && speed < kRestingSpeed) {
        targetPosition = object->Position();
        rigid->velocity = {};
        // A kinematic body is not pushed by forces or collisions. RunEngine undoes this once the
        // truck is dragged.
        return rigid->SetKinematic(true);
    }
    Vec2 pull = (targetPosition - object->Position()).XY();
    if (pull.Length() <= kSlack) pull = {};
    Face(pull);
    // Speed grows with the square of the distance. With a forceAmount of 10 and a step of 0.02
    // seconds, a pull of 4 units gives 4 * 4 * 10 * 0.02 = 3.2, a pull of 10 gives 20, and a pull
    // of 20 would give 80 but is capped at a maxSpeed of 50.
    rigid->velocity = MoveTowards(Vec2{}, pull * (pull.Length() * forceAmount * Time::Delta()), maxSpeed);
}

// The truck is drawn from the front and from the back along one diagonal, and mirrored for the other.
void DraggableCar::Face(Vec2 direction) {
    bool mirrored = object->LocalScale().x * originalScale.x < 0;
    if (direction != Vec2{} && (bAllowUpDown || bAllowLeftRight)) {
        // With angles counted counterclockwise from the right, this is 0 for down, 90 for right
        // and -90 for left. Down and to the right gives 45, which is the front view, mirrored; up
        // and to the left gives -135, the back view, mirrored.
        const float angle = DeltaAngle(-90, direction.Angle());
        if (bAllowUpDown && bAllowLeftRight) {
            mirrored = (angle >= 0 && angle < 90) || angle < -90;
            animator->SetBool("front", angle >= -90 && angle < 90);
        } else {
            // On a road with one direction the mirroring is fixed below, so only front or back is
            // left to choose. Each range is the half circle around the way the front view then
            // faces: -45 unmirrored, 45 mirrored.
            animator->SetBool("front", bAllowUpDown ? angle > -135 && angle < 45 : angle > -45 && angle < 135);
        }
    }
    if (!bAllowLeftRight) mirrored = false;
    if (!bAllowUpDown) mirrored = true;
    object->SetLocalScale(originalScale.WithX(mirrored ? -originalScale.x : originalScale.x));
}

void DraggableCar::Update() {
    RunEngine();
    if (bDisplayTutorial && !(HudState::Current() && HudState::Current()->bMissionResults)) HintWhenIdle();
    FollowDaylight(lights);
}

void DraggableCar::RunEngine() {
    if (!bDragged) return audioSource->Stop();
    // draggedFor is zero only on the first frame of a drag, as DragOff resets it, so the
    // setting-off sound plays once per drag.
    if (draggedFor == 0) PlayEffect(0);
    rigid->SetKinematic(false);
    draggedFor += Time::Delta();
    if (draggedFor >= kEngineDelaySeconds && !audioSource->IsPlaying()) audioSource->Play();
}

void DraggableCar::HintWhenIdle() {
    // A truck at rest has its target on itself, so any other target means that it is in use and
    // restarts the 8 seconds. The timer starts at 2, which brings the first hint sooner.
    if (targetPosition != object->Position()) tutorialTimer = kIdleSeconds;
    tutorialTimer -= Time::Delta();
    animator->SetBool("tutorial", tutorialTimer <= 0);
}

void DraggableCar::PlayEffect(int index) const {
    if (HasIndex(soundEffects, index)) AudioSystem::PlayCustomSound(soundEffects[index], object->Position());
}

ROAM_COMPONENT(TriggerArea);

void TriggerArea::Describe(Type<TriggerArea>& table) {
    table.Field("areaType", &TriggerArea::areaType);
    table.Field("bAllowLeftRight", &TriggerArea::bAllowLeftRight);
    table.Field("bAllowUpDown", &TriggerArea::bAllowUpDown);
}

void TriggerArea::Notice(const Collider& other, bool inside) {
    if (areaType == type::GARBAGE) {
        // Only the truck stops for a bag: a car passing by, or a doll, throws nothing.
        if (other.object->FindInParents<DraggableCar>()) bTriggered = inside;
    } else if (const Ref<DraggableCar> truck = other.object->FindInParents<DraggableCar>()) {
        // An area changes only the directions it is marked with. Where two roads overlap, leaving
        // one withdraws a direction, and the stay call of the other grants it again.
        if (bAllowLeftRight) truck->bAllowLeftRight = inside;
        if (bAllowUpDown) truck->bAllowUpDown = inside;
    }
}

ROAM_COMPONENT(WaypointNode);

void WaypointNode::Describe(Type<WaypointNode>& type) { type.Field("neighbours", &WaypointNode::neighbours); }

}  // namespace roam
