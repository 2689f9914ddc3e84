/*
 * Remembers the last item to enter whose name contains "bike_", and sends it back once it isn't
 * locked by another and is away from its original place.
 */
#include "player/bike_shelter.h"

#include "items/item/dollhouse_item.h"
#include "items/unique_id.h"
#include "platform/scene/type.h"
#include "platform/text.h"

namespace roam {

ROAM_COMPONENT(BikeShelter);

void BikeShelter::Update() {
    // The bike is forgotten before the call, so it is sent back once per entry.
    if (bike && !bike->lockedByOther && !bike->isAtOriginalPlace) std::exchange(bike, nullptr)->ReturnNow();
}

void BikeShelter::OnTriggerEnter(Ref<Collider> other) {
    const Ref<DollhouseItem> item = other->object->Find<DollhouseItem>();
    if (item && Contains(UniqueID::NameOf(item->object), "bike_")) bike = item;
}

void BikeShelter::OnTriggerExit(Ref<Collider> other) {
    if (bike && other->object == bike->object) bike = nullptr;
}

}  // namespace roam
