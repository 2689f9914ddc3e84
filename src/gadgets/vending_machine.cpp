/*
 * Makes a new item from a template at each sale, in one of two ways. With `bHospital`, `Update`
 * reads the up, down and OK buttons, and OK sells the entry at `itemIndex`; otherwise a press on
 * the machine's hotspot goes through `OnClick` and sells a random one. Both end in `Spawn`, and
 * both wait while the door is open or `dollhouseItem` still lies where it was made.
 */
#include "gadgets/vending_machine.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "items/dispenser.h"
#include "items/item/dollhouse_item.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "player/hotspot.h"

namespace roam {
namespace {

constexpr float kLyingDown = 90;

}  // namespace

ROAM_COMPONENT(DollhouseVendingNew);
ROAM_COMPONENT(Dollhouse_Vending_New);

void DollhouseVendingNew::Describe(Type<DollhouseVendingNew>& type) {
    type.Field("refDollhouseItem", &DollhouseVendingNew::refDollhouseItem).InspectOnly();
    type.Field("itemList", &DollhouseVendingNew::itemList).Required();
    type.Field("dollhouseItem", &DollhouseVendingNew::dollhouseItem).InspectOnly();
    type.Field("spawnPosition", &DollhouseVendingNew::spawnPosition).Required();
    type.Field("targetPosition", &DollhouseVendingNew::targetPosition);
    type.Field("door", &DollhouseVendingNew::door).Required();
    type.Field("spawnSound", &DollhouseVendingNew::spawnSound);
    type.Field("iconList", &DollhouseVendingNew::iconList);
    type.Field("btnUp", &DollhouseVendingNew::btnUp);
    type.Field("btnDown", &DollhouseVendingNew::btnDown);
    type.Field("btnOk", &DollhouseVendingNew::btnOk);
    type.Field("panelIcon", &DollhouseVendingNew::panelIcon);
    type.Field("bHospital", &DollhouseVendingNew::bHospital);
    // Only a getter is given: the index changes through `ButtonUp` and `ButtonDown`, which keep it
    // in range and update the icon.
    type.Property(
        "itemIndex", +[](DollhouseVendingNew& machine) { return machine.itemIndex; });
    type.Method("OnClick", &DollhouseVendingNew::OnClick);
    type.Method("Spawn", &DollhouseVendingNew::Spawn);
    type.Method("ButtonUp", &DollhouseVendingNew::ButtonUp);
    type.Method("ButtonDown", &DollhouseVendingNew::ButtonDown);
}

void DollhouseVendingNew::Start() {
    if (bHospital) ShowIcon();
}

// With `bHospital` the hotspot on the door tells, and a door without one counts as shut. Otherwise
// the animator tells, and a door without one counts as open.
bool DollhouseVendingNew::DoorOpen() const {
    if (bHospital) {
        const Ref<ActionIcon> hotspot = door->Find<ActionIcon>();
        return hotspot && hotspot->isActive;
    }
    const Ref<Animator> doorAnimator = door->Find<Animator>();
    return !doorAnimator || doorAnimator->GetBool("open");
}

void DollhouseVendingNew::OnClick() {
    const Ref<Animator> doorAnimator = door->Find<Animator>();
    // Without an animator on the door nothing is sold here.
    if (doorAnimator && !doorAnimator->GetBool("open") && !dollhouseItem) Spawn();
}

bool DollhouseVendingNew::OnHotspotPressed(ActionIcon& hotspot) {
    // Takes only the hotspot on the machine's own object, and only one marked as vending. The
    // press then counts as handled even if `OnClick` sells nothing.
    if (hotspot.object != object || !hotspot.isVending) return false;
    OnClick();
    return true;
}

void DollhouseVendingNew::Update() {
    if (bHospital && !isTap) {
        // One button in each frame: up goes before down, and down before OK.
        if (btnUp && btnUp->bTap) {
            ButtonUp();
        } else if (btnDown && btnDown->bTap) {
            ButtonDown();
        } else if (btnOk && btnOk->bTap && !DoorOpen() && !dollhouseItem) {
            isTap = true;
            Spawn();
        }
    }
    // Any difference in position counts as taken, with no margin. The item is turned upright and
    // forgotten, which allows the next sale.
    if (dollhouseItem && dollhouseItem->object->Position() != spawnPosition->Position()) {
        dollhouseItem->targetAngle = 0;
        dollhouseItem = nullptr;
    }
}

void DollhouseVendingNew::ButtonUp() {
    // Stops at the last icon and does not wrap: with 3 icons, 2 stays 2. The inner `max` keeps the
    // index at 0 for an empty list, where the last index would be -1.
    itemIndex = std::min(itemIndex + 1, std::max(0, Count(iconList) - 1));
    ShowIcon();
}

void DollhouseVendingNew::ButtonDown() {
    itemIndex = std::max(itemIndex - 1, 0);
    ShowIcon();
}

void DollhouseVendingNew::ShowIcon() {
    // An index without an icon leaves the panel as it was.
    if (panelIcon && HasIndex(iconList, itemIndex)) panelIcon->SetSprite(iconList[itemIndex]);
}

void DollhouseVendingNew::Spawn() {
    isTap = false;
    if (itemList.empty()) return;
    // `itemIndex` is bounded by `iconList`, not by `itemList`: with 5 icons and 3 items, index 4
    // falls back to a random item.
    refDollhouseItem = bHospital && HasIndex(itemList, itemIndex) ? itemList[itemIndex] : Random::Pick(itemList);
    // The same string names the machine's trigger and the template to load, so an entry in
    // `itemList` has to match both.
    if (const Ref<Animator> machine = object->Find<Animator>()) machine->SetTrigger(refDollhouseItem);
    const Asset<Template> source = Load<Template>(refDollhouseItem);
    // `dollhouseItem` is still null here, so a failed load does not block the next press.
    if (!source) return;
    // A plain copy, which no other device knows: the item stays on the device that made it.
    const Ref<Object> made =
        Instantiate(source, {.position = spawnPosition->Position(), .angle = spawnPosition->Angle()});
    if (spawnSound) AudioSystem::PlayCustomSound(spawnSound, object->Position());
    // Comes before the search for `DollhouseItem`, so it reaches a made object that has none as
    // well.
    KeepMadeItem(*made);
    const Ref<DollhouseItem> item = made->Find<DollhouseItem>();
    // Such an object stays in the scene but is not waited for, and the machine can sell again.
    if (!item) return;
    item->targetAngle = kLyingDown;
    item->targetElevation = 0;
    // Without a `targetPosition` the item's target is the place where it was made.
    item->targetPosition = targetPosition ? targetPosition->Position() : made->Position();
    dollhouseItem = item;
}

}  // namespace roam
