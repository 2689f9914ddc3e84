/*
 * Runs the stage in which scoops, sauce and toppings go onto a cone that is then eaten. While eat
 * is false, Update picks things up with Press, carries draggedObject and lets go with Release.
 * Contacts come from the draggable's trigger callbacks into Collide, which fills the scooper,
 * places a scoop or notes that a topping is over the top scoop. The count in bScoops is shared by
 * all of this: it picks the next scoop, the sauce layer, the topping's order and the first bite.
 * Eat then switches Update over to Bite until the meal is finished.
 */
#include "minigames/cooking/ice_cream/ice_cream_cone.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "minigames/cooking/cooking_hand.h"
#include "minigames/cooking/ice_cream/ice_cream_game.h"
#include "minigames/framework/minigame_finish.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "platform/ui/label.h"
#include "player/touch_data.h"

namespace roam {
namespace {

// A new topping starts this far above the finger, and Carry gets the same value for whatever is
// held. With the finger at y 2 the piece appears at y 3.2.
constexpr float kLift = 1.2f;
constexpr char kTapToEat[] = "Tap to eat!";
/// The tub's fill and its sign, by the scoops already on the cone when the scooper is let go.
constexpr float kTubLevels[] = {1, 0.8f, 0.6f};
// Indexed by a scoop count below kMostScoops, like kTubLevels, so both tables need an entry for
// each count from 0 to 2.
constexpr float kSignLevels[] = {1.9f, 1.7f, 1.5f};
/// Toppings on the first, second and third scoop are drawn at these orders.
constexpr int kToppingOrders[] = {7, 10, 13};
/// With no scoop, one, two or three the bites begin at these places: fewer scoops, fewer bites.
constexpr int kFirstBite[] = {6, 4, 2, 0};

constexpr int kScoopPlacedSound = 1;
constexpr int kScoopTakenSound = 24;
constexpr int kSauceSound = 25;
constexpr int kToppingStaysSound = 26;
constexpr int kEatSound = 27;
constexpr int kToppingTakenSound = 28;
constexpr int kFirstBiteSound = 29, kLastBiteSound = 31;

// A null reference counts as not shown, so Collide can ask about the scoop in the scooper without
// a check of its own.
bool Shown(const Ref<Object>& object) { return object && object->IsActive(); }

}  // namespace

ROAM_COMPONENT(IceCreamGame2);

void IceCreamGame2::Describe(Type<IceCreamGame2>& type) {
    type.Field("ice_cream", &IceCreamGame2::ice_cream).Required();
    type.Field("coneObj", &IceCreamGame2::coneObj).Required();
    type.Field("signObj", &IceCreamGame2::signObj).Required();
    type.Field("signBase", &IceCreamGame2::signBase).Required();
    type.Field("container", &IceCreamGame2::container).Required();
    type.Field("containerFlavorObj", &IceCreamGame2::containerFlavorObj).Required();
    type.Field("scooperObj", &IceCreamGame2::scooperObj).Required();
    type.Field("scoops", &IceCreamGame2::scoops).Required();
    type.Field("dipsObjs", &IceCreamGame2::dipsObjs).Required();
    type.Field("dipsCollider", &IceCreamGame2::dipsCollider);
    type.Field("dipsSprite", &IceCreamGame2::dipsSprite);
    type.Field("scoopInScooper", &IceCreamGame2::scoopInScooper).Required();
    type.Field("insPrefabs", &IceCreamGame2::insPrefabs);
    type.Field("insCollider", &IceCreamGame2::insCollider);
    type.Field("bitesHolder", &IceCreamGame2::bitesHolder).Required();
    type.Field("bitePositions", &IceCreamGame2::bitePositions).Required();
    type.Field("biteTimer", &IceCreamGame2::biteTimer);
    type.Field("bitePref", &IceCreamGame2::bitePref).Required();
    type.Field("bitePosObj", &IceCreamGame2::bitePosObj).Required();
    type.Field("eatText", &IceCreamGame2::eatText).Required();
    // From here on the fields hold run-time values: the colour is handed over by
    // IceCreamGame::Next, the others change during play.
    type.Field("flavorColor", &IceCreamGame2::flavorColor).InspectOnly();
    type.Field("bScoops", &IceCreamGame2::bScoops).InspectOnly();
    type.Field("eat", &IceCreamGame2::eat).InspectOnly();
    type.Field("biteCount", &IceCreamGame2::biteCount).InspectOnly();
    type.Field("draggableInCollider", &IceCreamGame2::draggableInCollider).InspectOnly();
    type.Field("draggedObject", &IceCreamGame2::draggedObject).InspectOnly();
    type.Method("Eat", &IceCreamGame2::Eat);
}

void IceCreamGame2::Start() {
    // The first stage has handed over the cone, the colour and the sign by now.
    bScoops.assign(scoops.size(), false);
    // Made opaque before the tub and the scoops are tinted, whatever alpha the colour had in the
    // flavour list; Bite later uses the same colour for the crumbs.
    flavorColor.a = 1;
    cooking::Show(coneObj, coneSprite);
    for (const Ref<Object>& tinted : {containerFlavorObj, scoopInScooper}) {
        if (const Ref<SpriteRenderer> look = cooking::Look(tinted)) look->color = flavorColor;
    }
    for (const Ref<Object>& scoop : scoops) {
        if (const Ref<SpriteRenderer> look = cooking::Look(scoop)) look->color = flavorColor;
    }
    cooking::Show(signObj, flavorSign);
    if (const Ref<Animator> stage = object->Find<Animator>()) stage->SetBool("active", true);
}

int IceCreamGame2::ScoopsOnCone() const { return static_cast<int>(std::ranges::count(bScoops, true)); }

// Relies on the scoops being filled from index 0 upwards, as PlaceScoop does: with two on the cone
// the top one is scoops[1].
Ref<Object> IceCreamGame2::TopScoop() const {
    const int count = ScoopsOnCone();
    return count > 0 ? cooking::At(scoops, count - 1) : nullptr;
}

void IceCreamGame2::Update() {
    if (IsDuplicate() || cooking::Paused()) return;
    if (!eat) {
        // Press comes first, so a thing picked up in this frame is already carried in it. Release
        // is called only while something is held, which lets it use draggedObject unchecked.
        if (Input::PointerPressed()) Press();
        if (draggedObject) {
            if (const Ref<IceCreamDraggable> held = draggedObject->Find<IceCreamDraggable>()) {
                cooking::Carry(*draggedObject, kLift, held->targetAngle);
            }
            if (Input::PointerReleased()) Release();
        }
        return;
    }
    Bite();
}

void IceCreamGame2::Press() {
    for (const Ref<Collider>& hit : cooking::UnderPointer()) {
        const Ref<Object>& touched = hit->object;
        if (const Ref<IceCreamDraggable> part = touched->Find<IceCreamDraggable>()) {
            // The first fitting hit wins, since the others find draggedObject set. Parts of the
            // first stage are passed over by isGame2.
            if (!draggedObject && part->isGame2 && (part->isScooper || part->isIns)) {
                draggedObject = touched;
                originalPosition = touched->Position();
            }
            continue;
        }
        if (const int jar = IndexOf(insCollider, touched); jar >= 0) {
            AudioSystem::PlayMinigameSound(kToppingTakenSound);
            if (draggedObject || !HasIndex(insPrefabs, jar)) continue;
            const Vec2 finger = PointerWorldPoint();
            // The new piece goes straight into the hand. Its parent is ice_cream, the object that
            // Bite passes on as the thing being eaten.
            draggedObject =
                Instantiate(insPrefabs[jar], {.parent = ice_cream, .position = Vec3(finger.x, finger.y + kLift, 0)});
            originalPosition = draggedObject->Position();
            continue;
        }
        if (const int sauce = IndexOf(dipsCollider, touched); sauce >= 0) {
            AudioSystem::PlayMinigameSound(kSauceSound);
            const int count = ScoopsOnCone();
            // Sauce needs a scoop to lie on. With two scoops on the cone it colours dipsObjs[1],
            // the layer of the top one.
            if (count == 0) continue;
            const Ref<Object> layer = cooking::At(dipsObjs, count - 1);
            if (!layer) continue;
            cooking::Show(layer, cooking::At(dipsSprite, sauce));
            layer->SetActive(true);  // A later sauce takes the place of the one before.
        }
    }
}

void IceCreamGame2::Release() {
    const Ref<IceCreamDraggable> held = draggedObject->Find<IceCreamDraggable>();
    if (held && held->isScooper) {
        if (scoopInScooper) scoopInScooper->SetActive(false);  // A scoop let go of away from the cone is lost.
        draggedObject->SetPosition(originalPosition);
        draggedObject->SetLocalAngle(0);
        const int count = ScoopsOnCone();
        // The level tables end at two scoops, so a full cone must not index them. Letting go with
        // one scoop placed puts the tub's fill at y 0.8 and the sign at 1.7.
        if (count < kMostScoops) {
            if (containerFlavorObj) {
                containerFlavorObj->SetLocalPosition(containerFlavorObj->LocalPosition().WithY(kTubLevels[count]));
            }
            if (signBase) signBase->SetLocalPosition(signBase->LocalPosition().WithY(kSignLevels[count]));
        }
    } else if (held && held->isIns) {
        const int count = ScoopsOnCone();
        // A topping stays only if its last reported contact was with the top scoop; otherwise it
        // is destroyed. On the second scoop it is drawn at order 10.
        if (draggableInCollider && count > 0) {
            AudioSystem::PlayMinigameSound(kToppingStaysSound);
            if (const Ref<SpriteRenderer> look = cooking::Look(draggedObject)) look->order = kToppingOrders[count - 1];
        } else {
            draggedObject->Destroy();
        }
        // Cleared for the next piece, which would otherwise stay wherever it was let go, without
        // having touched a scoop.
        draggableInCollider = false;
    }
    draggedObject = nullptr;
}

void IceCreamGame2::Collide(const Ref<Object>& draggable, const Ref<Object>& other) {
    if (!draggable) return;
    const Ref<IceCreamDraggable> part = draggable->Find<IceCreamDraggable>();
    if (!part) return;
    const bool inHand = draggable == draggedObject;
    if (part->isScooper && inHand && other == container) {
        if (!Shown(scoopInScooper)) AudioSystem::PlayMinigameSound(kScoopTakenSound);
        if (scoopInScooper) scoopInScooper->SetActive(true);
    }
    // A null `other` means the piece has left a scoop and turns the flag off, as does contact with
    // a scoop that is not the top one.
    if (part->isIns && inHand && ScoopsOnCone() > 0) draggableInCollider = other && other == TopScoop();
    if (part->isScooper && inHand && other == coneObj && Shown(scoopInScooper)) {
        AudioSystem::PlayMinigameSound(kScoopPlacedSound);
        PlaceScoop();
    }
}

// The count of placed scoops is also the index of the next one. A full cone returns early and
// leaves the scoop in the scooper.
void IceCreamGame2::PlaceScoop() {
    const int count = ScoopsOnCone();
    if (count >= kMostScoops || count >= static_cast<int>(scoops.size())) return;
    if (scoops[count]) scoops[count]->SetActive(true);
    if (count > 0) {
        // Only the top scoop keeps a collider, so only it takes toppings.
        if (const Ref<Collider> below = scoops[count - 1] ? scoops[count - 1]->Find<Collider>() : nullptr) {
            below->SetEnabled(false);
        }
    }
    bScoops[count] = true;
    if (count + 1 == kMostScoops) {
        draggedObject = nullptr;  // The cone is full: the scooper stays where it is.
        if (const Ref<Animator> stage = object->Find<Animator>()) stage->SetBool("empty", true);
    }
    if (scoopInScooper) scoopInScooper->SetActive(false);
}

// The guard keeps a second call from rebuilding biteList in the middle of the meal.
void IceCreamGame2::Eat() {
    if (eat) return;
    const int first = kFirstBite[std::clamp(ScoopsOnCone(), 0, kMostScoops)];
    // The start is capped at the end of the list, so a short bitePositions gives an empty biteList
    // and not an invalid range. With two scoops the first two places are left out.
    biteList.assign(bitePositions.begin() + std::min<size_t>(first, bitePositions.size()), bitePositions.end());
    if (bitePosObj) bitePosObj->SetActive(true);
    if (eatText) eatText->SetText(kTapToEat);
    if (const Ref<Animator> stage = object->Find<Animator>()) stage->SetBool("active", false);
    AudioSystem::PlayMinigameSound(kEatSound);
    draggedObject = nullptr;
    eat = true;
}

// The meal is put together anew each frame; progress lives in biteCount and biteTimer, which must
// outlast the frame.
void IceCreamGame2::Bite() {
    const cooking::Meal meal{.spots = biteList,
                             .eaten = ice_cream,
                             .prompt = eatText,
                             .bite = bitePref,
                             .bites = bitesHolder,
                             .crumbs = flavorColor,
                             .firstSound = kFirstBiteSound,
                             .lastSound = kLastBiteSound};
    if (!cooking::EatFrame(meal, biteCount, biteTimer)) return;
    // Leaves the eating branch of Update, so the results are not opened again on the next frame.
    eat = false;
    ShowMinigameResults();
}

}  // namespace roam
