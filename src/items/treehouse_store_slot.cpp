#include "items/treehouse_store_slot.h"

#include "platform/scene/template.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(TreehouseStoreSlot);

void TreehouseStoreSlot::Describe(Type<TreehouseStoreSlot>& type) {
    type.Field("slots", &TreehouseStoreSlot::slots);
    type.Field("slotResource", &TreehouseStoreSlot::slotResource).InspectOnly();
}

void TreehouseStoreSlot::Refresh() {
    if (shown) shown->Destroy();
    shown = slotResource.empty() ? nullptr : Instantiate(Load<Template>(slotResource), {.parent = object});
}

}  // namespace roam
