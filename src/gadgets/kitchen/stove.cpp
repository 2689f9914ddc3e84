/*
 * Steps an oven through its dishes and shows the picture and the item group of the chosen one.
 * Update handles the buttons before ShowSelected, so a press is visible in the same frame.
 * picturesOnStove sets the number of dishes; itemsInStove is matched to it by index and may be
 * shorter.
 */
#include "gadgets/kitchen/stove.h"

#include "items/item/dollhouse_item.h"
#include "platform/lists.h"
#include "platform/scene/type.h"
#include "player/hotspot.h"

namespace roam {

ROAM_COMPONENT(DollhouseStove);

void DollhouseStove::Describe(Type<DollhouseStove>& type) {
    type.Field("picturesOnStove", &DollhouseStove::picturesOnStove).Required();
    type.Field("itemsInStove", &DollhouseStove::itemsInStove);
    type.Field("upButton", &DollhouseStove::upButton);
    type.Field("downButton", &DollhouseStove::downButton);
    type.Field("closedDoor", &DollhouseStove::closedDoor);
    type.Field("selectedItemIndex", &DollhouseStove::selectedItemIndex).InspectOnly();
}

void DollhouseStove::Update() {
    if (downButton && downButton->TakePress()) Step(1);
    if (upButton && upButton->TakePress()) Step(-1);
    ShowSelected();
}

void DollhouseStove::Step(int by) {
    const int dishes = Count(picturesOnStove);
    if (!closedDoor || !closedDoor->IsActive() || dishes == 0) return;
    // Wraps both ways. With four dishes, stepping up from 0 gives -1 % 4 = -1, then 3 after adding
    // 4; stepping down from 3 gives 0.
    selectedItemIndex = ((selectedItemIndex + by) % dishes + dishes) % dishes;
}

void DollhouseStove::ShowSelected() {
    for (int i = 0; i < Count(picturesOnStove); ++i) {
        const bool shown = i == selectedItemIndex;
        if (picturesOnStove[i]) picturesOnStove[i]->SetActive(shown);
        if (i >= Count(itemsInStove) || !itemsInStove[i]) continue;
        const Ref<Object>& dish = itemsInStove[i];
        dish->SetActive(shown);
        // A dish that a finger holds stays out when the oven turns to another one.
        for (const Ref<DollhouseItem>& item : dish->FindAllInChildren<DollhouseItem>()) {
            // Moved from the dish's group to the oven itself, so hiding the group does not hide
            // it.
            if (item->lockedByOther && item->object != dish) item->object->SetParent(object);
        }
    }
}

}  // namespace roam
