/*
 * Refreshes the list of items below the pool every frame, and a second, slower list only when
 * their number has changed.
 */
#include "items/item_pool.h"

#include "core/scene_loader.h"
#include "items/item/dollhouse_item.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(ItemPool);

void ItemPool::Describe(Type<ItemPool>& type) { type.Field("interval", &ItemPool::interval); }

void ItemPool::Update() {
    current_items = object->FindAllInChildren<DollhouseItem>();
    if (SceneLoader::IsBusy()) return;
    if (time > interval) {
        // Compares counts only, so swapping one item for another goes unnoticed.
        if (stored_items.size() != current_items.size()) stored_items = current_items;
        time = 0;
    }
    time += Time::Delta();
}

}  // namespace roam
