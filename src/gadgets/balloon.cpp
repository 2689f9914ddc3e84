/*
 * Moves two kinds of balloon. Dollhouse_balloon makes its balloon from a template, then each frame
 * floats it against the pull of the string and gives it the string's sorting; the item's
 * `isAtOriginalPlace`, `attachedToDoll` and `lockedByOther` choose between resting, being held and
 * floating away. The balloon is no child of the string, so enabling, disabling, returning and
 * ending are passed on to it by hand. DollhouseBalloon eases its balloon after its object once
 * EndBlow has run.
 */
#include "gadgets/balloon.h"

#include <cmath>

#include "gadgets/tube_system.h"
#include "items/depth_sorter.h"
#include "items/item/dollhouse_item.h"
#include "items/item_pool.h"
#include "items/room_manager.h"
#include "platform/math/random.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/touch_redirect.h"

namespace roam {

ROAM_COMPONENT(Balloon_pos);
ROAM_COMPONENT(Dollhouse_balloon);
ROAM_COMPONENT(DollhouseBalloon);

namespace {

void SetOnTop(const Ref<Object>& target, bool onTop) {
    if (!target) return;
    if (const Ref<depthsortobject> sorter = target->Find<depthsortobject>()) sorter->alwaysOnTop = onTop;
}

}  // namespace

void Balloon_pos::Describe(Type<Balloon_pos>& type) { type.Field("type", &Balloon_pos::type); }

void Dollhouse_balloon::Describe(Type<Dollhouse_balloon>& type) {
    type.Field("type", &Dollhouse_balloon::type);
    type.Field("refBalloon", &Dollhouse_balloon::refBalloon).Required();
    type.Field("tubeSystem", &Dollhouse_balloon::tubeSystem).Required();
    type.Field("balloonForceUp", &Dollhouse_balloon::balloonForceUp);
    type.Field("balloonForceRope", &Dollhouse_balloon::balloonForceRope);
    type.Field("maxDistance", &Dollhouse_balloon::maxDistance);
    type.Field("balloonDefaultPos", &Dollhouse_balloon::balloonDefaultPos);
    type.Field("balloon", &Dollhouse_balloon::balloon);
    type.Field("velocityY", &Dollhouse_balloon::velocityY);
    type.Field("bBalloonSpawned", &Dollhouse_balloon::bBalloonSpawned);
}

// Linear up to `maxDistance` and cubic beyond, and the two meet there at `forceRope`. With 2 and
// 5, a distance of 1 pulls 2.5, 2 pulls 5 and 4 pulls 2 * 2 * 2 * 5 = 40. A distance or a maximum
// of zero gives no stretch, so nothing is divided by zero.
float Dollhouse_balloon::Pull(float distance, float maxDistance, float forceRope) {
    const float stretch = distance > 0 && maxDistance > 0 ? distance / maxDistance : 0;
    return (distance < maxDistance ? stretch : stretch * stretch * stretch) * forceRope;
}

// A spot set beforehand wins; otherwise the first Balloon_pos of the same `type` is taken. Its
// position is read once, so a spot that moves later has no effect.
void Dollhouse_balloon::Start() {
    if (!balloonDefaultPos) {
        for (const Ref<Balloon_pos>& spot : Scenes::FindAll<Balloon_pos>()) {
            if (spot->type == type) {
                balloonDefaultPos = spot->object;
                break;
            }
        }
    }
    if (balloonDefaultPos) balloonDefaultTransform = balloonDefaultPos->Position();
}

void Dollhouse_balloon::Update() {
    const Ref<DollhouseItem> item = object->Find<DollhouseItem>();
    if (!item || item->isBroken) return;
    if (!balloon) {
        if (!bBalloonSpawned) MakeBalloon(*item);
        return;
    }
    Float(*item);
    // Float may have destroyed both objects, so Order must not run once the item is broken.
    if (item->isBroken) return;
    Order(*item);
}

void Dollhouse_balloon::MakeBalloon(DollhouseItem& item) {
    const bool inHand = static_cast<bool>(item.attachedToDoll);
    const Vec3 start = inHand ? object->Position() + Vec3{0, kAboveHand, 0} : balloonDefaultTransform;
    // Otherwise Float would take the string for one at home and draw the balloon to its resting
    // place.
    if (inHand) item.isAtOriginalPlace = false;
    balloon = Instantiate(refBalloon, {.parent = object->Parent(), .position = start});
    // Set before the check, so that a failed creation is not tried again every frame.
    bBalloonSpawned = true;
    if (!balloon) return;
    balloon->SetLocalScale({1, 1, 1});
    balloon->SetActive(object->IsActiveInHierarchy());
    if (const Ref<Object> knot = balloon->Child(0)) {
        tubeSystem->targetPoint = knot;
        tubeSystem->endDirectionObject = knot->Child(0);
    }
    if (const Ref<TouchRedirect> redirect = balloon->Find<TouchRedirect>()) redirect->touchTarget = object;
}

void Dollhouse_balloon::Float(DollhouseItem& item) {
    const float step = Time::Delta();
    Vec3 position = balloon->Position();
    const float distance = Distance(object->Position().XY(), position.XY());
    const float pull = Pull(distance, maxDistance, balloonForceRope) * step;
    if (item.isAtOriginalPlace) {
        // The pace comes from the distance to the string, not from the distance to the resting
        // place.
        balloon->SetPosition(MoveTowards(position, balloonDefaultTransform, pull));
        velocityY = 0;
        return;
    }
    if (const Ref<ItemPool> pool = ItemPool::Instance(); pool && balloon->Parent() != pool->object) {
        balloon->SetParent(pool->object);
    }
    // With the default forces, lift and pull balance 2 units above the string, where both come to
    // 5 units a second; nearer, the balloon rises, and farther off it is drawn in.
    position.y += balloonForceUp * step;
    balloon->SetPosition(MoveTowards(position, object->Position().WithZ(position.z), pull));

    const bool held = item.lockedByOther || item.attachedToDoll;
    // Indoors a string that is let go rests where it lies, and its balloon under the ceiling above it.
    if (held || !NetworkRoomManager::IsOutdoors()) {
        velocityY = 0;
        return;
    }
    velocityY = kFloatSpeed;
    item.targetPosition.y += kFloatSpeed * step;
    if (object->Position().y > kLostHeight) {
        item.isBroken = true;
        balloon->Destroy();
        object->Destroy();
    }
}

void Dollhouse_balloon::Order(DollhouseItem& item) {
    // The balloon sorts as its string's end does, so that it shows in front of whatever the doll stands before.
    const Ref<depthsortobject> own = object->Find<depthsortobject>();
    if (const Ref<depthsortobject> sorter = balloon->Find<depthsortobject>(); sorter && own) {
        sorter->depthPoint = own->depthPoint ? own->depthPoint : object;
        sorter->elevation = own->elevation;
    }
    // A string in a doll's hand follows the state of the doll; a loose one stays on top until it
    // is back home and not locked by another.
    bool onTop;
    if (const Ref<DollhouseItem> doll = item.attachedToDoll) {
        onTop = doll->lockedByOther || doll->onMenuBar;
    } else {
        onTop = !item.isAtOriginalPlace || item.lockedByOther;
    }
    SetOnTop(balloon, onTop);
    SetOnTop(object, onTop);
}

// Undoes the move into the pool that Float makes, and puts the balloon at rest at once instead of
// easing it there.
void Dollhouse_balloon::PutBack() {
    if (!balloon) return;
    balloon->SetParent(object->Parent());
    balloon->SetPosition(balloonDefaultTransform);
}

void Dollhouse_balloon::OnEnable() {
    if (balloon) balloon->SetActive(true);
}

void Dollhouse_balloon::OnDisable() {
    if (balloon) balloon->SetActive(false);
}

void Dollhouse_balloon::End() {
    if (balloon) balloon->Destroy();
}

void Dollhouse_balloon::OnItemReturned(DollhouseItem& item) {
    if (item.object == object) PutBack();
}

void DollhouseBalloon::Describe(Type<DollhouseBalloon>& type) {
    type.Field("balloonObject", &DollhouseBalloon::balloonObject).Required();
    type.Field("heliumTankPoint", &DollhouseBalloon::heliumTankPoint);
    type.Field("ropeObject", &DollhouseBalloon::ropeObject);
    type.Field("blow", &DollhouseBalloon::blow);
    type.Field("complete", &DollhouseBalloon::complete);
    type.Method("StartBlow", &DollhouseBalloon::StartBlow);
    type.Method("EndBlow", &DollhouseBalloon::EndBlow);
}

void DollhouseBalloon::EndBlow() {
    blow = false;
    complete = true;
    if (ropeObject) ropeObject->SetActive(true);
}

void DollhouseBalloon::Start() {
    constexpr float kLowest = 5, kHighest = 7.5f;
    dist = Random::Real(kLowest, kHighest);
    if (balloonObject) balloonPos = balloonObject->Position();
}

void DollhouseBalloon::Update() {
    if (!balloonObject) return;
    if (complete) {
        const Vec3 goal = object->Position() + Vec3{0, dist, 0};
        // Each frame closes the share Time::Delta() of the gap: with 5 units to go and a frame of
        // 0.02 seconds, the balloon moves 0.1.
        balloonPos = balloonPos + (goal - balloonPos) * Time::Delta();
        balloonObject->SetPosition(balloonPos);
        SetOnTop(balloonObject, true);
    } else {
        // Kept up to date until the balloon is full, so that the rise starts from where it is,
        // without a jump.
        balloonPos = balloonObject->Position();
    }
    // Comes last, so that the nozzle overrides the position set above while the balloon is being
    // blown.
    if (blow && heliumTankPoint) balloonObject->SetPosition(heliumTankPoint->Position());
}

}  // namespace roam
