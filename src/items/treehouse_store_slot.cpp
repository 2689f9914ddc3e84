/*
 * Shows one piece of furniture at a time, replacing the instance whenever `Refresh` is called.
 */
#include "items/treehouse_store_slot.h"

#include "platform/scene/template.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(TreehouseStoreSlot);

void TreehouseStoreSlot::Describe(Type<TreehouseStoreSlot>& type) {
    type.Field("slots", &TreehouseStoreSlot::slots);
    type.Field("slotResource", &TreehouseStoreSlot::slotResource).InspectOnly();
    type.Field("slotInstance", &TreehouseStoreSlot::slotInstance).InspectOnly();
    type.Method("Refresh", &TreehouseStoreSlot::Refresh);
}

void TreehouseStoreSlot::Refresh() {
    if (slotInstance) slotInstance->Destroy();
    // Cleared before the checks below, so that an empty name or an unknown template leaves no
    // reference to the destroyed piece.
    slotInstance = nullptr;
    if (slotResource.empty()) return;
    if (const Asset<Template> piece = Load<Template>(slotResource)) {
        slotInstance = Instantiate(piece, {.parent = object});
    }
}

}  // namespace roam
