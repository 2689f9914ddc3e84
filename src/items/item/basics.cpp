/*
 * Small queries and changes that the rest of the item's code builds on: who owns it, what it
 * shows, how it is sorted and what it gives back. Ownership rests on SharedView, which is null in
 * single play, so a null view means that no other player is concerned.
 */
#include "avatar/character_renderer.h"
#include "core/scene_state.h"
#include "items/depth_sorter.h"
#include "items/item/dollhouse_item.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/network_view.h"

namespace roam {

bool DollhouseItem::IsGarment() const {
    return category == DollhouseItemCategory::CLOTHING || category == DollhouseItemCategory::BABY_CLOTHING;
}

// A baby goes by the item's own id even if it has a renderer.
const std::string& DollhouseItem::DollId() const { return cr && !isBaby ? cr->currentDollID : currentDollID; }

Ref<NetworkView> DollhouseItem::SharedView() const {
    return SceneState::IsSinglePlay() ? nullptr : object->Find<NetworkView>();
}

bool DollhouseItem::BelongsToOtherPlayer() const {
    const Ref<NetworkView> view = SharedView();
    return view && !view->IsMine();
}

Asset<Sprite> DollhouseItem::ShownSprite() const {
    const Ref<SpriteRenderer> renderer = object->Find<SpriteRenderer>();
    return renderer ? renderer->GetSprite() : nullptr;
}

void DollhouseItem::Show(const Asset<Sprite>& sprite) {
    if (const Ref<SpriteRenderer> renderer = object->Find<SpriteRenderer>()) renderer->SetSprite(sprite);
}

void DollhouseItem::JumpTo(Vec3 position) {
    object->SetPosition(position);
    // Moved together, or SortForFall would take the difference for a height still to fall.
    targetPosition = position;
}

// The views of a hidden doll are inactive, and must not come back in front of everything.
void DollhouseItem::SetAlwaysOnTop(bool onTop) {
    for (const auto sorter : object->FindAllInChildren<depthsortobject>(Inactive::Include)) sorter->alwaysOnTop = onTop;
}

void DollhouseItem::SetFrontOnTop(bool onTop) {
    if (const Ref<depthsortobject> sorter = front ? front->Find<depthsortobject>() : nullptr)
        sorter->alwaysOnTop = onTop;
}

void DollhouseItem::ResetSorters() {
    // Unlike SetAlwaysOnTop, this passes over inactive views.
    for (const Ref<depthsortobject> sorter : object->FindAllInChildren<depthsortobject>()) {
        if (sorter->resetNeeded) sorter->Reset();
    }
}

void DollhouseItem::ReturnHeldItem(int slot) {
    // The slot is emptied before the item goes, so the doll no longer lists it during ReturnNow. A
    // slot out of range throws.
    const Ref<DollhouseItem> held = std::exchange(itemsAttached.at(slot), nullptr);
    if (!held) return;
    held->attachedToDoll = nullptr;
    held->ReturnNow();
}

void DollhouseItem::ReturnItemsThatCannotLeave() {
    for (int slot = 0; slot < kHeldSlots; ++slot) {
        // Items that may leave stay in the hand.
        if (itemsAttached[slot] && itemsAttached[slot]->cannotLeaveRoom) ReturnHeldItem(slot);
    }
}

}  // namespace roam
