/*
 * Turns batter in a tin into muffins that grow in its cups. Update starts BakeMuffin once the tin
 * stands in its oven, "click" is true and there is batter; muffinBaking then blocks a second start
 * while Grow scales the new muffins up each frame. When none is left growing, Grow clears the
 * batter, the flag and the timer, and the tin can bake again. ShareContainer runs every frame,
 * baking or not.
 */
#include "gadgets/kitchen/bake_tin.h"

#include <algorithm>

#include "gadgets/twin_links.h"
#include "items/item/dollhouse_item.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(bakeTin);

namespace {

// The surface sits on the spot's parent, not on the spot. A missing spot, parent or surface gives
// null, which callers skip.
Ref<DollhouseSurface> CupOf(const Ref<Object>& spot) {
    const Ref<Object> above = spot ? spot->Parent() : nullptr;
    return above ? above->Find<DollhouseSurface>() : nullptr;
}

}  // namespace

void bakeTin::Describe(Type<bakeTin>& type) {
    type.Field("preMuffin", &bakeTin::preMuffin).InspectOnly();
    type.Field("MuffinPrefab", &bakeTin::MuffinPrefab);
    type.Field("linkedAnimator", &bakeTin::linkedAnimator);
    type.Field("ovensurface", &bakeTin::ovensurface);
    type.Field("spawnPositions", &bakeTin::spawnPositions);
    type.Field("muffinBaking", &bakeTin::muffinBaking).InspectOnly();
    type.Field("timer", &bakeTin::timer).InspectOnly();
    type.Method("BakeMuffin", &bakeTin::BakeMuffin);
    type.Method("ResetBakeTin", &bakeTin::ResetBakeTin);
}

// A twin in a shared room takes its oven from the scene's tin that it stands in for.
void bakeTin::Start() {
    const Ref<DollhouseItem> item = object->Find<DollhouseItem>();
    // Only a networked item that lacks one of the links goes on, and a link it already has is
    // kept.
    if ((linkedAnimator && ovensurface) || !item || !item->bNetInstantiated) return;
    const Ref<Object> original = StoodInFor(*object);
    const Ref<bakeTin> scenes = original ? original->Find<bakeTin>() : nullptr;
    if (!scenes) return;
    if (!linkedAnimator) linkedAnimator = scenes->linkedAnimator;
    if (!ovensurface) ovensurface = scenes->ovensurface;
}

void bakeTin::Update() {
    if (linkedAnimator && ovensurface && InItsOven() && linkedAnimator->GetBool("click") && !muffinBaking &&
        preMuffin) {
        BakeMuffin();
        muffinBaking = true;
    }
    ShareContainer();
    if (muffinBaking) Grow();
}

// Compares unique names, not the surfaces themselves, so another object with the oven's name also
// counts. Needs ovensurface, which Update tests first.
bool bakeTin::InItsOven() const {
    const Ref<DollhouseItem> tin = object->Find<DollhouseItem>();
    if (!tin || !tin->placedOnSurface) return false;
    const Ref<UniqueID> here = tin->placedOnSurface->object->Find<UniqueID>();
    const Ref<UniqueID> oven = ovensurface->object->Find<UniqueID>();
    return here && oven && here->UniqueName == oven->UniqueName;
}

// Muffins in a tin that is shut in a cupboard are shut in with it.
void bakeTin::ShareContainer() {
    const Ref<DollhouseItem> tin = object->Find<DollhouseItem>();
    if (!tin) return;
    for (const Ref<Object>& spot : spawnPositions) {
        const Ref<DollhouseSurface> cup = CupOf(spot);
        if (!cup) continue;
        // An empty reference is passed on too, so the cups and muffins also follow the tin out of
        // a container.
        cup->containerReference = tin->containerReference;
        if (!cup->occupiedBy) continue;
        if (const Ref<DollhouseItem> muffin = cup->occupiedBy->Find<DollhouseItem>())
            muffin->containerReference = tin->containerReference;
    }
}

void bakeTin::Grow() {
    // The scale equals the seconds passed, up to 1. With frames of 0.25 seconds it runs 0, 0.25,
    // 0.5, 0.75, 1, and the sixth frame lets the muffin go.
    const float s = std::clamp(timer, 0.0f, kGrowTime);
    for (Ref<Object>& muffin : spawnedMuffin) {
        const Ref<DollhouseItem> item = muffin ? muffin->Find<DollhouseItem>() : nullptr;
        if (item && (item->originalScale.x < 1 || item->originalScale.y < 1)) {
            item->originalScale = {s, s, s};
            continue;
        }
        if (item) item->originalScale = {1, 1, 1};
        // Also reached by a slot that is empty or whose muffin is gone, so these do not hold up
        // the end of the baking.
        muffin = nullptr;
    }
    timer += Time::Delta();
    if (std::ranges::all_of(spawnedMuffin, [](const Ref<Object>& muffin) { return !muffin; })) {
        preMuffin = nullptr;
        muffinBaking = false;
        timer = 0;
    }
}

void bakeTin::BakeMuffin() {
    if (!preMuffin || !MuffinPrefab) return;
    preMuffin->Destroy();
    SetSpotsOpen(true);
    // The carrier must be freed by hand, or it would still count the destroyed batter as its
    // occupant.
    if (const Ref<DollhouseSurface> carrier = Carrier()) {
        carrier->isOccupiedSitting = false;
        carrier->occupiedBy = nullptr;
    }
    // Stops at the shorter list, so spots beyond the sixth get no muffin.
    for (size_t j = 0; j < spawnPositions.size() && j < spawnedMuffin.size(); ++j) {
        const Ref<Object>& spot = spawnPositions[j];
        if (!spot) continue;
        const Ref<Object> muffin = Instantiate(MuffinPrefab, {.position = spot->Position()});
        muffin->SetLocalScale({0, 0, 0});
        if (const Ref<DollhouseItem> item = muffin->Find<DollhouseItem>()) {
            // Grow takes a scale below 1 as still growing; a muffin that began at 1 would be
            // dropped from the list on its first frame.
            item->originalScale = {0, 0, 0};
            item->SetMoveSurface(CupOf(spot));
            item->isClone = true;
        }
        spawnedMuffin[j] = muffin;
    }
}

// Forgets the batter without destroying it.
void bakeTin::ResetBakeTin() {
    preMuffin = nullptr;
    muffinBaking = false;
    timer = 0;
}

void bakeTin::OnItemReset(DollhouseItem& item) {
    // Resets of other items are ignored.
    if (item.object == object) ResetBakeTin();
}

bool bakeTin::AnySpotTaken() const {
    return std::ranges::any_of(spawnPositions, [](const Ref<Object>& spot) {
        const Ref<DollhouseSurface> cup = CupOf(spot);
        return cup && cup->occupiedBy;
    });
}

void bakeTin::SetSpotsOpen(bool open) {
    for (const Ref<Object>& spot : spawnPositions) {
        const Ref<DollhouseSurface> cup = CupOf(spot);
        if (!cup) continue;
        // The surface and its box collider switch together, so that a closed cup has neither
        // active.
        cup->SetEnabled(open);
        if (const Ref<BoxCollider> collider = cup->object->Find<BoxCollider>()) collider->SetEnabled(open);
    }
}

Ref<DollhouseSurface> bakeTin::Carrier() const { return object->FindInChildren<DollhouseSurface>(); }

}  // namespace roam
