/*
 * Makes a networked twin behave and look like the local item it stands for. CopyMultiItem is the
 * way in: it copies gadgets first, then settings and pictures if both objects are items, and
 * finally enters the twin in the clothing lists and, for a guest, among the hotspots. Objects and
 * components that are missing on either side are passed over.
 */
#include "items/body_scanner.h"
#include "items/depth_sorter.h"
#include "items/item/dollhouse_item.h"
#include "items/item_detector.h"
#include "items/item_pool.h"
#include "items/random_clothing.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/rooms.h"
#include "player/hotspot.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

using Item = DollhouseItem;

// Assigns the listed members one after another, from left to right. A new setting of the item
// reaches the twin only if it is added to one of the lists below.
template <class... Members>
void CopyMembers(const Item& from, Item& to, Members... members) {
    ((to.*members = from.*members), ...);
}

void CopySettings(const Item& local, Item& twin) {
    CopyMembers(local, twin, &Item::category, &Item::targetPosition, &Item::angleInPlayerHand, &Item::angleDragged,
                &Item::angleOnSurface, &Item::offsetInPlayerHand, &Item::originalPosition, &Item::returnAfterDrag,
                &Item::cannotReturn, &Item::startEmpty, &Item::consumable, &Item::consumeRate, &Item::clothingItemName,
                &Item::clothingScaleOnDisplay, &Item::maxDragDistance, &Item::maxDragDistanceFrom, &Item::minDragPosX,
                &Item::maxDragPosX, &Item::minDragPosY, &Item::maxDragPosY, &Item::linkedDragRatio,
                &Item::linkedDragItemOriginalPos);
    // An animator within the item has its counterpart in the twin already.
    if (local.linkedAnimator && !local.linkedAnimator->object->IsWithin(local.object))
        twin.linkedAnimator = local.linkedAnimator;
    twin.object->SetPosition(local.object->Position());
    // This mark is what LocalItems in the room set-up filters on.
    twin.bNetInstantiated = true;
    if (local.category == DollhouseItemCategory::FIRE_HOSE) twin.object->SetParent(local.object->Parent());
    // Multiplies what the twin already has, so it must run once per twin: a scale of 1 becomes
    // 0.5, and a second copy would make it 0.25.
    if (local.object->FindInParents<ItemPool>()) twin.originalScale *= 0.5f;
}

void CopyPictures(const Item& local, Item& twin) {
    // The cast limits the assignment to the StateSprites part. Assigning the whole item would
    // overwrite the twin's other members too.
    static_cast<StateSprites&>(twin) = local;
    CopyMembers(local, twin, &Item::currentSprite, &Item::spriteAnim, &Item::clothingType);
    twin.Show(local.ShownSprite());
    if (local.clothingType != ClothingType::SHOE) return;
    // A shoe may be drawn by several renderers, and they all take the one sprite shown.
    for (const Ref<SpriteRenderer>& shoe : twin.object->FindAllInChildren<SpriteRenderer>())
        shoe->SetSprite(twin.ShownSprite());
}

void CopyGadgets(const Object& local, const Object& twin) {
    const auto localDetector = local.FindInChildren<dollhouseItemDetector>();
    const auto twinDetector = twin.FindInChildren<dollhouseItemDetector>();
    if (localDetector && twinDetector) localDetector->CopyToItem(twinDetector);

    const auto localScanner = local.Find<dollhouse_bodyscanner>();
    const auto twinScanner = twin.Find<dollhouse_bodyscanner>();
    if (!localScanner || !twinScanner) return;
    twinScanner->monitor = localScanner->monitor;
    twinScanner->otherScanners = localScanner->otherScanners;
}

}  // namespace

void NetSystem::CopyMultiItem(Ref<Object> go, Ref<Object> obj) {
    if (!go || !obj) return;
    CopyGadgets(*go, *obj);
    const Ref<Item> local = go->Find<Item>();
    const Ref<Item> twin = obj->Find<Item>();
    if (!local || !twin) {
        // A part that is not an item on both sides takes over nothing but its sorting order and
        // gadgets.
        const auto localSorter = go->Find<depthsortobject>();
        if (const auto sorter = obj->Find<depthsortobject>(); sorter && localSorter)
            sorter->sortingOrder = localSorter->sortingOrder;
        return;
    }
    CopySettings(*local, *twin);
    if (go->Find<SpriteRenderer>()) CopyPictures(*local, *twin);
    for (const Ref<RandomClothingController>& clothes : random_clothing_controllers) {
        // Twins are added beside the local items without a check for duplicates, so a pair should
        // be copied once.
        if (Includes(clothes->items, local)) clothes->itemsMulti.push_back(twin);
        if (Includes(clothes->specItems, local)) clothes->specItemsMulti.push_back(twin);
    }
    // The host has gathered its own hotspots in SetMulti, and dolls are left out.
    const Ref<Pressable> hotspot = Rooms::IsMaster() || twin->isDoll ? nullptr : obj->FindInChildren<ActionIcon>();
    if (hotspot && !Includes(actionIcons, hotspot)) actionIcons.push_back(hotspot);
}

}  // namespace roam
