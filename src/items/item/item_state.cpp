/*
 * Answers questions about the item on an object and passes orders to it. The functions that take
 * an `Object` look up its `DollhouseItem` on every call and then read a field, write a few or
 * forward to a method; the state itself stays in the item. Without an item the result is false,
 * null or an empty string, and an order does nothing, so callers need no check of their own.
 * `IsInItem` and `ItemOf` search through the parents, while the other lookups take the object
 * alone. The functions that take a `DollhouseItem` skip the lookup.
 */
#include "items/item/item_state.h"

#include "avatar/character_renderer.h"
#include "items/item/dollhouse_item.h"

namespace roam::item_state {

bool IsItem(const Object& object) { return static_cast<bool>(object.Find<DollhouseItem>()); }

bool IsInItem(const Object& object) { return static_cast<bool>(object.FindInParents<DollhouseItem>()); }

Ref<Object> ItemOf(const Object& object) {
    const Ref<DollhouseItem> item = object.FindInParents<DollhouseItem>();
    return item ? item->object : nullptr;
}

bool IsHeldOrOnBar(const Object& object) {
    const Ref<DollhouseItem> item = object.Find<DollhouseItem>();
    // `lockedByOther` does not prove that a finger is there: `BringBack` in limbo.cpp also raises
    // it on a doll that sits, sleeps or leaves limbo, just before placing it.
    return item && (item->lockedByOther || item->onMenuBar);
}

bool IsDoll(const Object& object) {
    const Ref<DollhouseItem> item = object.Find<DollhouseItem>();
    return item && item->isDoll;
}

bool IsLiving(const Object& object) {
    const Ref<DollhouseItem> item = object.Find<DollhouseItem>();
    return item && (item->isDoll || item->isBaby || item->isPet);
}

std::string CurrentDollId(const Object& object) {
    const Ref<DollhouseItem> item = object.Find<DollhouseItem>();
    // An item whose id is empty gives the same answer as no item; ask `IsItem` to tell them apart.
    return item ? item->currentDollID : "";
}

bool IsBaby(const Object& object) {
    const Ref<DollhouseItem> item = object.Find<DollhouseItem>();
    return item && item->isBaby;
}

std::string DollId(const Object& object) {
    const Ref<DollhouseItem> item = object.Find<DollhouseItem>();
    return item ? item->DollId() : "";
}

bool CannotLeaveRoom(const Object& object) {
    const Ref<DollhouseItem> item = object.Find<DollhouseItem>();
    return item && item->cannotLeaveRoom;
}

Ref<DollhouseSurface> PlacedOnSurface(const Object& object) {
    const Ref<DollhouseItem> item = object.Find<DollhouseItem>();
    return item ? item->placedOnSurface : nullptr;
}

void SetHomeHere(const Object& object) {
    if (const Ref<DollhouseItem> item = object.Find<DollhouseItem>()) {
        // Both fields come from one read of the position, so home and target agree afterwards. The
        // object itself does not move.
        item->originalPosition = item->targetPosition = object.Position();
    }
}

void Reset(const Object& object) {
    if (const Ref<DollhouseItem> item = object.Find<DollhouseItem>()) item->Reset();
}

void SetSleep(const Object& doll, bool sleep) {
    if (const Ref<DollhouseItem> item = doll.Find<DollhouseItem>()) item->DoSetDoolSleep(sleep);
}

bool IsOnMenuBar(const Object& object) {
    const Ref<DollhouseItem> item = object.Find<DollhouseItem>();
    return item && item->onMenuBar;
}

void HideForNow(const Object& doll, bool hidden) {
    const Ref<DollhouseItem> item = doll.Find<DollhouseItem>();
    if (!item) return;
    // A baby with a character is switched off as a whole and its `dollHidden` stays as it was, so
    // `IsDollHidden` does not report it. A baby without a character takes the flag, like a grown
    // doll.
    if (item->isBaby && item->babyCharacter) {
        item->babyCharacter->SetActive(!hidden);
    } else {
        item->dollHidden = hidden;
    }
}

void LoadDefaultItems(const Object& doll) {
    if (const Ref<DollhouseItem> item = doll.Find<DollhouseItem>()) item->LoadDefaultItems();
}

void MarkTapped(const Object& object) {
    if (const Ref<DollhouseItem> item = object.Find<DollhouseItem>()) item->isTapped = true;
}

void DropWhereItStands(const Object& doll) {
    const Ref<DollhouseItem> item = doll.Find<DollhouseItem>();
    if (!item) return;
    // Dropping comes before placing, the same order as in `BringBack` and `ReleaseBaby`.
    item->DropToGround();
    item->OnPlaced();
    if (item->cr) item->cr->StopSpecialAnim();
    item->isSkating = false;
}

bool IsDollHidden(const Object& object) {
    const Ref<DollhouseItem> item = object.Find<DollhouseItem>();
    return item && item->dollHidden;
}

void DropDollFromHeight(const Object& doll, float height) {
    if (const Ref<DollhouseItem> item = doll.Find<DollhouseItem>()) item->DropDollFromHeight(height);
}

void ParkOnMenuBar(const Object& doll) {
    const Ref<DollhouseItem> item = doll.Find<DollhouseItem>();
    // For a doll already on the bar `tempMove` is left alone, so a return that is due stays due.
    if (!item || item->onMenuBar) return;
    item->MoveDollTemporarilyToMenuBar();
    // Cleared after the move, so that nothing the move leaves in it can survive.
    item->tempMove = false;
}

std::string ClothingItemName(const Object& object) {
    const Ref<DollhouseItem> item = object.Find<DollhouseItem>();
    return item ? item->clothingItemName : "";
}

void Dress(const Object& object, const std::string& clothingItemName) {
    if (const Ref<DollhouseItem> item = object.Find<DollhouseItem>()) {
        // Stored first, because `SetClothingSprites` is not handed the id.
        item->clothingItemName = clothingItemName;
        item->SetClothingSprites();
    }
}

void SetOriginalSprite(const Object& object, const Asset<Sprite>& sprite) {
    // Stores the sprite only; the picture on show is not touched here.
    if (const Ref<DollhouseItem> item = object.Find<DollhouseItem>()) item->originalSprite = sprite;
}

Ref<Object> ObjectOf(const DollhouseItem& item) { return item.object; }

DollhouseItemCategory CategoryOf(const DollhouseItem& item) { return item.category; }

bool IsInDollsHand(const DollhouseItem& item) { return static_cast<bool>(item.attachedToDoll); }

// `prevPosition` is only read, so asking twice gives the same answer until the item moves or its
// movement is measured again.
bool HasMoved(const DollhouseItem& item) { return item.object->Position() != item.prevPosition; }

// The reference points into the item and must not be kept longer than the item lives.
const Asset<Sprite>& SpecialSpriteOf(const DollhouseItem& item) { return item.specialSprite; }

void ForceOutOfLimbo(const Object& doll) {
    if (const Ref<DollhouseItem> item = doll.Find<DollhouseItem>()) item->ForceOutOfLimbo();
}

void SetNetItemSurface(const Object& twin) {
    if (const Ref<DollhouseItem> item = twin.Find<DollhouseItem>()) item->SetNetItemSurface();
}

}  // namespace roam::item_state
