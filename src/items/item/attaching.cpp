// Giving an item to a doll, and taking it back.

#include "items/hooks.h"
#include "items/item/dollhouse_item.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/lists.h"
#include "platform/rooms/network_view.h"

namespace roam {
namespace {

constexpr float kDetachedAngle = 1;

}  // namespace

// A null item or an index outside the slots is refused before anything is sent. Others are told
// only if both objects have a network view; with `isMulti` false the change stays on this device.
void DollhouseItem::AttachItemToDoll(Ref<DollhouseItem> item, int index, bool isMulti) {
    if (!item || !HasIndex(itemsAttached, index)) return;
    const Ref<NetworkView> view = object->Find<NetworkView>();
    const Ref<NetworkView> itemView = item->object->Find<NetworkView>();
    if (isMulti && view && itemView) view->Call(To::Others, "AttachItemToDollRPC", itemView->Id(), view->Id(), index);

    if (item->category == DollhouseItemCategory::SPRAY) {
        if (const auto hiss = item->object->Find<SoundSource>()) hiss->SetEnabled(false);
    }
    // An item with neither picture keeps the one it shows.
    if (item->attachedSprite) {
        item->SetSprites(SpriteState::ATTACHED);
    } else if (item->shelfSprite) {
        item->SetSprites(SpriteState::SHELF);
    }
    itemsAttached[index] = item;
    // Slot and back link are both set before OnPutInHand, so what it runs can follow the link
    // either way.
    item->attachedToDoll = this;
    if (item->linkedAnimator) item->linkedAnimator->SetBool("attach", true);
    item->OnPutInHand();
    if (item->isBaby) {
        // A carried baby stops counting as a doll of the bar and leaves its parent.
        item->onMenuBar = false;
        item->object->SetParent(nullptr);
    }
    item->lockedByOther = false;
    item->onNetDrag = false;  // A drag that ends in a hand sends no drop.
}

// An empty slot or a bad index does nothing and sends nothing.
void DollhouseItem::DropItemFromHand(int index, bool isMulti) {
    const Ref<DollhouseItem> item = HasIndex(itemsAttached, index) ? itemsAttached[index] : nullptr;
    if (!item) return;
    const Ref<NetworkView> view = object->Find<NetworkView>();
    if (isMulti && view) view->Call(To::Others, "DropItemFromHandRPC", index, view->Id());

    // Locked for the drop only; OnPlaced releases it.
    item->lockedByOther = true;
    item->DropToGround();
    item->OnPlaced();
    // Cleared after OnPlaced, which reads it to decide on the rest sound and physics.
    item->attachedToDoll = nullptr;
    itemsAttached[index] = nullptr;
}

// For an item in no hand, this only sends the call and resets the item's sorters.
void DollhouseItem::DetachItemFromDoll(bool isMulti) {
    const Ref<NetworkView> view = object->Find<NetworkView>();
    if (isMulti && view) view->Call(To::Others, "DetachItemFromDollRPC", view->Id());

    if (const Ref<DollhouseItem> doll = attachedToDoll) {
        object->SetLocalAngle(kDetachedAngle);
        // Drops the mirroring a hand may have given it: an x scale of -0.8 becomes 0.8.
        object->SetLocalScale({std::abs(object->LocalScale().x), object->LocalScale().y, 1});
        if (linkedAnimator) linkedAnimator->SetBool("attach", false);
        for (Ref<DollhouseItem>& slot : doll->itemsAttached) {
            if (slot == this) slot = nullptr;
        }
        // Told while `attachedToDoll` is still set but the slot is already empty.
        TellItemListeners(*this, doll->object.Get(), "OnItemTakenFromHand",
                          [&](ItemListener& listener) { listener.OnItemTakenFromHand(*this, *doll); });
        doll->ResetSorters();
        attachedToDoll = nullptr;
        isAttachedToCharacter = false;
    }
    ResetSorters();
}

}  // namespace roam
