/*
 * Tracks which ingredients a mixing bowl has met and pours batter into a tin. Update passes the
 * state to the animator, then reacts to the detected object, then looks after the egg. The order
 * matters, because ShowOnAnimator refreshes bakeTinFull and TakeDetected reads it before pouring.
 * The ingredient flags stay set until clearMixerBowl wipes them.
 */
#include "gadgets/kitchen/mixer_bowl.h"

#include "gadgets/kitchen/bake_tin.h"
#include "gadgets/twin_links.h"
#include "items/depth_sorter.h"
#include "items/item/dollhouse_item.h"
#include "items/item_detector.h"
#include "items/surface.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/scene/type.h"
#include "platform/text.h"

namespace roam {

ROAM_COMPONENT(mixerBowl);

void mixerBowl::Describe(Type<mixerBowl>& type) {
    type.Field("preMuffinToSpawn", &mixerBowl::preMuffinToSpawn);
    type.Field("BakeTin", &mixerBowl::BakeTin);
    type.Field("linkedAnimator", &mixerBowl::linkedAnimator);
    type.Field("linkedDetector", &mixerBowl::linkedDetector);
    type.Field("place", &mixerBowl::place);
    type.Field("detection", &mixerBowl::detection);
    type.Field("triggerNeed", &mixerBowl::triggerNeed).InspectOnly();
    type.Field("bakeTinFull", &mixerBowl::bakeTinFull).InspectOnly();
    type.Field("egg", &mixerBowl::egg).InspectOnly();
    type.Method("clearMixerBowl", &mixerBowl::clearMixerBowl);
    type.Method("pourMuffin", &mixerBowl::pourMuffin);
}

// A twin in a shared room takes the tin from the scene's bowl that it stands in for.
void mixerBowl::Start() {
    const Ref<DollhouseItem> item = object->Find<DollhouseItem>();
    if (BakeTin || !item || !item->bNetInstantiated) return;
    const Ref<Object> original = StoodInFor(*object);
    if (const Ref<mixerBowl> scenes = original ? original->Find<mixerBowl>() : nullptr) BakeTin = scenes->BakeTin;
}

Ref<bakeTin> mixerBowl::Tin() const { return PlayingPart(BakeTin); }

void mixerBowl::Update() {
    ShowOnAnimator();
    if (linkedDetector && linkedDetector->detectedObject) TakeDetected(linkedDetector->detectedObject);
    KeepEgg();
}

void mixerBowl::ShowOnAnimator() {
    if (!linkedAnimator) return;
    linkedAnimator->SetBool("inplace", object->LocalPosition() == place);
    for (int i = 0; i < Count(detection); ++i) linkedAnimator->SetBool(Concat("object", i), detection[i]);
    const Ref<bakeTin> tin = Tin();
    // Not refreshed without an animator, but then TakeDetected does not pour either.
    bakeTinFull = tin && tin->AnySpotTaken();
}

// Sorts the object into a stirrer, which arms the pour, or a tin, which may receive it. The
// ingredient scan below runs in either case.
void mixerBowl::TakeDetected(const Ref<Object>& detected) {
    const Ref<DollhouseItem> item = detected->Find<DollhouseItem>();
    if (!item) {
        triggerNeed = true;  // The whisk has stirred it: it may pour again.
    } else if (item->category == DollhouseItemCategory::BAKETIN && triggerNeed) {
        if (linkedAnimator && linkedAnimator->StateName() == "mix_ready" && !bakeTinFull) {
            linkedAnimator->SetTrigger("pour");
            // The tin may stay in the detector for many frames; disarming here keeps it from being
            // filled again on the next one.
            triggerNeed = false;
            pourMuffin();
        }
    }
    const std::vector<Ref<Object>>& ingredients = linkedDetector->itemsToDetect;
    // Bounded by both lists: with seven entries in the detector and five flags, only entries 0 to
    // 4 are looked at.
    for (int i = 0; i < Count(ingredients) && i < Count(detection); ++i) {
        if (PlayingPart(ingredients[i]) != detected) continue;  // In a shared room, the twin of the one listed.
        detection[i] = true;
        // Entries 0 to 2 are eggs. The first one met is kept; a later egg still sets its flag but
        // does not replace it.
        if (i < kEggEntries && !egg) egg = detected;
    }
}

// Runs every frame but acts only while the egg occupies the bowl's own surface, so an egg that
// lies elsewhere is not shrunk.
void mixerBowl::KeepEgg() {
    if (!egg) return;
    const Ref<DollhouseSurface> inside = Inside();
    if (!inside || inside->occupiedBy != egg) return;
    egg->SetLocalScale({kEggScale, kEggScale, kEggScale});
    if (const Ref<DollhouseItem> item = egg->Find<DollhouseItem>()) {
        item->originalScale = egg->LocalScale();  // Else the item eases back to its own size.
        item->cookable = false;
        item->cannotReturn = false;
    }
}

Ref<DollhouseSurface> mixerBowl::Inside() const { return object->FindInChildren<DollhouseSurface>(); }

// Can also be called by its registered name, so it checks the tin and the template itself. It does
// not look at triggerNeed or bakeTinFull; TakeDetected does that before calling.
void mixerBowl::pourMuffin() {
    const Ref<bakeTin> tin = Tin();
    if (!tin || !preMuffinToSpawn) return;
    const Ref<Object> batter = Instantiate(preMuffinToSpawn, {.parent = tin->object});
    tin->SetSpotsOpen(false);  // Nothing goes into the cups while batter fills them.
    if (const Ref<DollhouseItem> item = batter->Find<DollhouseItem>()) {
        item->isClone = true;
        item->SetMoveSurface(tin->Carrier());
    }
    if (const Ref<depthsortobject> sorter = batter->Find<depthsortobject>()) sorter->orderOffset = kBatterOrderOffset;
    // The tin keeps the reference to the batter from here on.
    tin->preMuffin = batter;
    spawnedPreMuffin = nullptr;
}

void mixerBowl::clearMixerBowl() {
    // Keeps the length, so the flags still match the animator's "object0" onwards.
    detection.assign(detection.size(), false);
    if (!egg) return;
    const Ref<DollhouseSurface> inside = Inside();
    if (!inside || inside->occupiedBy != egg) return;  // An egg taken out is still the bowl's egg.
    if (const Ref<DollhouseItem> item = egg->Find<DollhouseItem>()) {
        item->isBroken = false;
        item->draggedSprite = item->floorSprite = item->shelfSprite = {};
        item->EnableOccupiedSurface();
        egg->SetLocalScale({1, 1, 1});
        // Read back from the scale set just above; in the other order the item would keep the
        // bowl's 0.8 as its own size.
        item->originalScale = egg->LocalScale();
        item->ReturnNow(true);
        if (item->originalSprite) item->Show(item->originalSprite);
        item->cookable = true;
        item->cannotReturn = true;
    }
    // Makes room for the next egg that TakeDetected meets.
    egg = nullptr;
}

}  // namespace roam
