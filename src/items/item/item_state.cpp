#include "items/item/item_state.h"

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
    return item ? item->currentDollID : "";
}

void ForceOutOfLimbo(const Object& doll) {
    if (const Ref<DollhouseItem> item = doll.Find<DollhouseItem>()) item->ForceOutOfLimbo();
}

void SetNetItemSurface(const Object& twin) {
    if (const Ref<DollhouseItem> item = twin.Find<DollhouseItem>()) item->SetNetItemSurface();
}

}  // namespace roam::item_state
