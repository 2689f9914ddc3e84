/*
 * Keeps a stack of cups in order, and runs a stethoscope's end piece. In the dispenser, Update
 * compares each cup's lockedByOther and isAtOriginalPlace with pickedUp, and Restack then places
 * the cups that are still in, in every frame. The stethoscope uses stetoscopeEnd as its state:
 * while it is null, Update calls Attach as soon as the item hangs on a doll; after that it calls
 * KeepInHand while the item stays there and Detach when it is taken off.
 */
#include "gadgets/cup_dispenser.h"

#include <cmath>

#include "gadgets/tube_system.h"
#include "items/depth_sorter.h"
#include "items/fluid.h"
#include "items/item/dollhouse_item.h"
#include "items/room_manager.h"
#include "items/unique_id.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/render/shape_renderers.h"
#include "platform/scene/type.h"
#include "platform/text.h"

namespace roam {

ROAM_COMPONENT(DollhouseCupDispenser);
ROAM_COMPONENT(DollhouseStetoscope);

namespace {

/// Each cup up the stack sorts this much further back, or forward in reverse order.
constexpr float kElevationStep = 0.02f;
/// Orders a unit of height.
constexpr float kOrdersPerUnit = 200;

// Takeable here means that the collider is enabled; a cup without one is left as it is.
void SetTakeable(const Ref<DollhouseItem>& cup, bool takeable) {
    if (const Ref<Collider> collider = cup->object->Find<Collider>()) collider->SetEnabled(takeable);
}

}  // namespace

void DollhouseCupDispenser::Describe(Type<DollhouseCupDispenser>& type) {
    type.Field("cups", &DollhouseCupDispenser::cups).Required();
    type.Field("cupInsides", &DollhouseCupDispenser::cupInsides);
    type.Field("yOffset", &DollhouseCupDispenser::yOffset);
    type.Field("topPick", &DollhouseCupDispenser::topPick);
    type.Field("reverseOrder", &DollhouseCupDispenser::reverseOrder);
    type.Field("pickedUp", &DollhouseCupDispenser::pickedUp).InspectOnly();
}

// Each place adds yOffset less kElevationStep, or plus it in reverse order: with yOffset 0.1,
// place 2 lies 0.16 or 0.24 above startingElevation.
float DollhouseCupDispenser::ElevationAt(int k) const {
    return startingElevation + (yOffset + (reverseOrder ? kElevationStep : -kElevationStep)) * static_cast<float>(k);
}

// The lower the cup, the more negative the offset: five cups at yOffset 0.1 give -80 at place 0,
// -60 at 1 and 0 at 4. Count(cups) includes the cups that are out, so with one taken the top
// place, 3, has -20.
int DollhouseCupDispenser::InsideOffsetAt(int k) const {
    return -static_cast<int>(yOffset * kOrdersPerUnit * static_cast<float>(Count(cups) - 1 - k));
}

void DollhouseCupDispenser::MarkPickedUp(const std::string& cupName) {
    pickedUp.resize(cups.size());
    for (size_t i = 0; i < cups.size(); ++i) {
        if (cups[i] && UniqueID::NameOf(cups[i]->object) == cupName) pickedUp[i] = true;
    }
}

void DollhouseCupDispenser::Start() {
    pickedUp.assign(cups.size(), false);
    if (cups.empty() || !cups[0]) return;
    const Ref<DollhouseItem> bottom = cups[0];
    if (const Ref<depthsortobject> sorter = bottom->object->Find<depthsortobject>())
        startingElevation = sorter->elevation;
    const Ref<DollhouseItem> own = object->Find<DollhouseItem>();
    const bool filled = static_cast<bool>(object->FindInChildren<DollhouseFluid>(Inactive::Include));
    // Starts at 1: cup 0 keeps its place here and lends the others its originalPosition.
    for (size_t i = 1; i < cups.size(); ++i) {
        const Ref<DollhouseItem>& cup = cups[i];
        if (!cup) continue;
        cup->object->SetLocalPosition({0, yOffset * static_cast<float>(i), 0});
        cup->targetPosition = cup->object->Position();
        SetTakeable(cup, false);
        if (own && !own->spriteAnim.empty()) cup->currentSprite = own->LastFrame();
        if (filled) {
            if (const Ref<DollhouseFluid> fluid = cup->object->FindInChildren<DollhouseFluid>(Inactive::Include))
                fluid->fill = 0;
        }
        cup->originalPosition = bottom->originalPosition;
    }
    if (topPick) {
        SetTakeable(bottom, false);
        if (cups.back()) SetTakeable(cups.back(), true);
    }
}

void DollhouseCupDispenser::Update() {
    pickedUp.resize(cups.size(), false);
    for (size_t i = 0; i < cups.size(); ++i) {
        const Ref<DollhouseItem>& cup = cups[i];
        if (!cup) continue;
        // A cup leaves on the first frame it is found locked, and returns only when it is both
        // unlocked and at its original place; one left elsewhere stays out. Its inside gets offset
        // -1 until Restack counts the cup again.
        if (cup->lockedByOther && !pickedUp[i]) {
            pickedUp[i] = true;
            if (HasIndex(cupInsides, i) && cupInsides[i]) cupInsides[i]->orderOffset = -1;
        } else if (!cup->lockedByOther && cup->isAtOriginalPlace && pickedUp[i]) {
            pickedUp[i] = false;
        }
    }
    Restack();
}

// Numbers the cups that are in with k, apart from their index j, so gaps close: with cup 1 of
// three out, cups 0 and 2 take places 0 and 1, and cup 1 gets place 1 back when it returns. Does
// nothing without cups[0], whose originalPosition serves the whole stack even while that cup is
// out.
void DollhouseCupDispenser::Restack() {
    if (cups.empty() || !cups[0]) return;
    const Vec3 base = cups[0]->originalPosition;
    int k = 0;
    Ref<DollhouseItem> top;
    for (size_t j = 0; j < cups.size(); ++j) {
        const Ref<DollhouseItem>& cup = cups[j];
        if (!cup || pickedUp[j]) continue;
        cup->object->SetLocalPosition({0, yOffset * static_cast<float>(k), 0});
        const float elevation = ElevationAt(k);
        if (const Ref<depthsortobject> sorter = cup->object->Find<depthsortobject>()) sorter->elevation = elevation;
        cup->originalElevation = elevation;
        cup->targetElevation = elevation;
        // Read after the move, so the target is the cup's new place and not the old one.
        cup->targetPosition = cup->object->Position();
        SetTakeable(cup, k == 0 && !topPick);
        cup->originalPosition = base;
        if (HasIndex(cupInsides, j) && cupInsides[j]) cupInsides[j]->orderOffset = InsideOffsetAt(k);
        top = cup;
        ++k;
    }
    // The top cup is known only after the loop, which has switched off the colliders of the whole
    // stack when topPick is set.
    if (topPick && top) SetTakeable(top, true);
}

void DollhouseCupDispenser::OnItemLoaded(DollhouseItem& item) {
    const std::string name = UniqueID::NameOf(item.object);
    // Only names that contain "dish" count here; one that matches no cup of this stack changes
    // nothing.
    if (Contains(name, "dish") && !item.isAtOriginalPlace) MarkPickedUp(name);
}

void DollhouseStetoscope::Describe(Type<DollhouseStetoscope>& type) {
    type.Field("stetoscopeEndPref", &DollhouseStetoscope::stetoscopeEndPref).Required();
    type.Field("tube", &DollhouseStetoscope::tube).Required();
    type.Field("stetoscopeEnd", &DollhouseStetoscope::stetoscopeEnd).InspectOnly();
}

void DollhouseStetoscope::Start() {
    dollhouseItem = object->Find<DollhouseItem>();
    if (tube) tube->SetEnabled(false);
    if (const Ref<LineRenderer> line = tube ? tube->object->Find<LineRenderer>() : nullptr) line->SetEnabled(false);
}

void DollhouseStetoscope::Update() {
    if (!dollhouseItem) return;
    if (!stetoscopeEnd) {
        if (dollhouseItem->attachedToDoll) Attach();
        return;
    }
    if (!dollhouseItem->attachedToDoll) {
        Detach();
        return;
    }
    // An end that is locked is left alone; once it is free, it goes back to the doll's hand.
    if (!stetoscopeEnd->lockedByOther) KeepInHand();
}

void DollhouseStetoscope::KeepInHand() {
    const Ref<DollhouseItem> doll = dollhouseItem->attachedToDoll;
    DollhouseItem& end = *stetoscopeEnd;
    end.attachedToDoll = doll;
    auto holdsEndOrNothing = [&](int hand) {
        return !doll->itemsAttached[hand] || doll->itemsAttached[hand] == stetoscopeEnd;
    };
    // The left hand comes first if it is empty or already holds the end, then the right. When both
    // hold other things, the left drops its item and the end takes that slot.
    int hand = kLeftHandSlot;
    if (!holdsEndOrNothing(kLeftHandSlot)) {
        if (holdsEndOrNothing(kRightHandSlot)) {
            hand = kRightHandSlot;
        } else {
            doll->DropItemFromHand(kLeftHandSlot, false);
        }
    }
    doll->itemsAttached[hand] = stetoscopeEnd;
    end.inLeftHand = hand == kLeftHandSlot;
}

void DollhouseStetoscope::Attach() {
    if (!stetoscopeEndPref || !tube) return;
    const Ref<DollhouseItem> doll = dollhouseItem->attachedToDoll;
    const Ref<Object> made =
        Instantiate(stetoscopeEndPref, {.parent = object->Parent(), .position = object->Position()});
    stetoscopeEnd = made ? made->Find<DollhouseItem>() : nullptr;
    if (!stetoscopeEnd) return;
    stetoscopeEnd->maxDragDistanceFrom = object;
    const Ref<LineRenderer> line = tube->object->Find<LineRenderer>();
    if (const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance()) {
        // The town's dolls are smaller.
        const bool town = room->isMainScene;
        constexpr float kTownScale = 0.65f, kTownWidth = 0.065f, kIndoorWidth = 0.1f;
        const float scale = town ? kTownScale : 1;
        made->SetLocalScale({scale, scale, scale});
        if (line) line->width = town ? kTownWidth : kIndoorWidth;
    }
    if (!doll->itemsAttached[kLeftHandSlot]) {
        doll->AttachItemToDoll(stetoscopeEnd, kLeftHandSlot, false);
    } else if (!doll->itemsAttached[kRightHandSlot]) {
        doll->AttachItemToDoll(stetoscopeEnd, kRightHandSlot, false);
    } else {
        // Both hands full: the left one lets go, and the end piece takes its place in the next frame.
        stetoscopeEnd->attachedToDoll = doll;
        stetoscopeEnd->OnPutInHand();
        doll->DropItemFromHand(kLeftHandSlot, false);
    }
    tube->targetPoint = made;
    tube->SetEnabled(true);
    if (line) line->SetEnabled(true);
}

void DollhouseStetoscope::Detach() {
    if (tube) {
        tube->targetPoint = nullptr;
        tube->SetEnabled(false);
        if (const Ref<LineRenderer> line = tube->object->Find<LineRenderer>()) line->SetEnabled(false);
    }
    if (stetoscopeEnd) {
        // The end still refers to its doll, although the stethoscope has already lost it. The
        // slots are cleared before Destroy so that none keeps the destroyed piece.
        if (const Ref<DollhouseItem> doll = stetoscopeEnd->attachedToDoll) {
            for (auto& held : doll->itemsAttached) {
                if (held == stetoscopeEnd) held = nullptr;
            }
        }
        stetoscopeEnd->object->Destroy();
    }
    stetoscopeEnd = nullptr;
}

}  // namespace roam
