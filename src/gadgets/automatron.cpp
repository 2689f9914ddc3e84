/*
 * Seats a rider on an animated ride, plays animations on it and sets it down when the ride ends.
 * The rider is either a doll, which arrives by being dropped on the ride, or the avatar, which the
 * trigger at the end of the file pairs with a newly created ride. playerObject holds the rider
 * throughout, and the presence of PlayerControlMain on it decides which path is taken. Finish
 * destroys the ride and undoes what it changed on the rider.
 */
#include "gadgets/automatron.h"

#include "avatar/character_renderer.h"
#include "core/audio/audio_system.h"
#include "core/doll_tasks.h"
#include "items/depth_sorter.h"
#include "items/item/dollhouse_item.h"
#include "platform/audio/sound_source.h"
#include "platform/physics/collision_listener.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "player/player_controller.h"

namespace roam {
namespace {

constexpr char kIdle[] = "Basic idle";
constexpr float kRiderElevation = 10;

// The pointer to member lets one function serve both the side and the front view. A missing rider,
// look or view gives null, so callers check only the result.
Ref<depthsortobject> SorterOf(Ref<Object> rider, Ref<Object> CharacterLook::*view) {
    const Ref<CharacterLook> look = rider ? rider->Find<CharacterLook>() : nullptr;
    return look && (*look).*view ? ((*look).*view)->Find<depthsortobject>() : nullptr;
}

/// Mirrored as the seat is.
void SitOn(DollhouseItem& doll, const Object& seat) {
    doll.JumpTo(seat.Position());
    doll.object->SetLocalAngle(seat.Angle());
    const Vec3 scale = doll.object->LocalScale();
    doll.object->SetLocalScale(scale.WithX(std::abs(scale.x) * (seat.LocalScale().x > 0 ? 1 : -1)));
}

}  // namespace

ROAM_COMPONENT(Automatron);

void Automatron::Describe(Type<Automatron>& type) {
    type.Field("attachPoint", &Automatron::attachPoint).Required();
    type.Field("effectSource", &Automatron::effectSource);
    type.Field("newDepthPoint", &Automatron::newDepthPoint);
    type.Field("skatepark", &Automatron::skatepark);
    type.Method("StartAnimation", &Automatron::StartAnimation);
    type.Method("PlaySpecialAnim", &Automatron::PlaySpecialAnim);
    type.Method(
        "PlaySound",
        +[](Automatron& self, SoundEffect effect) { AudioSystem::PlaySoundOn(self.effectSource, effect); });
    type.Method("Finish", &Automatron::Finish);
}

void Automatron::Update() {
    if (!skatepark || !newDepthPoint) return;
    // Set again on every update, so it holds for a rider who arrives at any time. Finish puts the
    // old kind of value back.
    if (const auto side = SorterOf(playerObject, &CharacterLook::sideView)) side->depthPoint = newDepthPoint;
}

void Automatron::OnItemDroppedOn(DollhouseItem& doll, Object& below) {
    // The drop may concern some other object, so only one onto this ride makes the doll its rider.
    if (object != &below) return;
    playerObject = doll.object;
    SitOn(doll, *attachPoint);
}

void Automatron::OnItemCarried(DollhouseItem& doll) {
    // A doll is held to the seat only once StartAnimation or PlaySpecialAnim has set cameraOn;
    // until then, carrying it is left alone.
    if (doll.automatronObject != object || !cameraOn) return;
    SitOn(doll, *attachPoint);
    doll.targetElevation = skatepark ? 0 : kRiderElevation;
}

void Automatron::StartAnimation() {
    cameraOn = true;
    if (playerObject && !playerObject->Find<PlayerControlMain>()) PlaySpecialAnim(kIdle);
}

void Automatron::PlaySpecialAnim(const std::string& anim) {
    cameraOn = true;
    if (!playerObject) return;
    if (const Ref<PlayerControlMain> avatar = playerObject->Find<PlayerControlMain>()) {
        avatar->PlaySpecialAnim(anim, false);
    } else {
        // A rider that is not the avatar must have a CharacterRenderer, as it is used unchecked.
        playerObject->Find<CharacterRenderer>()->PlaySpecialAnim(anim, false, true);
    }
}

void Automatron::Finish() {
    object->Destroy();
    // Emptying playerObject as it is read keeps a later Update from applying the ride's depth
    // point to the rider again.
    const Ref<Object> rider = std::exchange(playerObject, nullptr);
    if (!rider) return;
    if (skatepark) ServeDoll(rider, DollTask::SKATEBOARD);
    const Ref<depthsortobject> side = SorterOf(rider, &CharacterLook::sideView);
    const Ref<depthsortobject> front = SorterOf(rider, &CharacterLook::frontView);
    // The ride only ever changes the side view's depth point, so the front view still has the
    // rider's own one to copy from.
    if (side && front) side->depthPoint = front->depthPoint;

    if (const Ref<PlayerControlMain> avatar = rider->Find<PlayerControlMain>()) {
        avatar->PlaySpecialAnim(kIdle, false);
        // Needed for another ride, because AutomatronTrigger ignores an avatar whose
        // automatronObject is still set.
        avatar->automatronObject = nullptr;
        return;
    }
    const Ref<DollhouseItem> doll = rider->Find<DollhouseItem>();
    doll->cr->StopSpecialAnim();
    doll->DropToGround();
    doll->OnPlaced();
    doll->targetElevation = 0;
}

/// Gives the avatar a ride when it walks in.
class AutomatronTrigger : public Component, public CollisionListener {
public:
    static void Describe(Type<AutomatronTrigger>& type) {
        type.Field("refAutoItem", &AutomatronTrigger::refAutoItem).Required();
        type.Field("posObject", &AutomatronTrigger::posObject);
    }

    void OnTriggerEnter(Ref<Collider> other) override {
        const Ref<PlayerControlMain> avatar = other->object->Find<PlayerControlMain>();
        // One ride at a time: entering again while riding must not create a second one.
        if (!avatar || avatar->automatronObject) return;
        avatar->automatronObject = Instantiate(refAutoItem, {.parent = posObject});
        // The new ride does not know its rider until this line, and the template must carry an
        // Automatron for it to work.
        avatar->automatronObject->Find<Automatron>()->playerObject = avatar->object;
    }

private:
    Asset<Template> refAutoItem;
    Ref<Object> posObject;  ///< The ride's parent.
};
ROAM_COMPONENT(AutomatronTrigger);

}  // namespace roam
