/*
 * Ties the drone's flight to its remote: put in a doll's hand it starts one, and taken out or
 * reset it ends it. The listener methods compare the item with this object first, so events about
 * other items do nothing.
 */
#include "gadgets/drone_controller.h"

#include "gadgets/drone.h"
#include "items/item/item_state.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(dollhouse_drone_controller);

void dollhouse_drone_controller::Describe(Type<dollhouse_drone_controller>& type) {
    // The scene gives both: a remote made again elsewhere, from its template alone, flies nothing.
    type.Field("scriptToActivate", &dollhouse_drone_controller::scriptToActivate);
    type.Field("drone", &dollhouse_drone_controller::drone);
}

void dollhouse_drone_controller::OnItemPutInHand(DollhouseItem& item, DollhouseItem& /*doll*/) {
    if (item_state::ObjectOf(item) == object) InHand();
}

void dollhouse_drone_controller::OnItemTakenFromHand(DollhouseItem& item, DollhouseItem& /*doll*/) {
    // Controls that are already inactive are left alone, so a flight is not ended through them
    // again.
    if (item_state::ObjectOf(item) == object && scriptToActivate && scriptToActivate->IsActive()) OutHand();
}

void dollhouse_drone_controller::InHand() {
    if (!scriptToActivate || !drone) return;
    // The controls are switched on first, since it is their `Update` that takes off once the drone
    // is tapped.
    scriptToActivate->SetActive(true);
    item_state::MarkTapped(*drone);
}

void dollhouse_drone_controller::OutHand() {
    const Ref<Dollhouse_drone> flight = scriptToActivate ? scriptToActivate->Find<Dollhouse_drone>() : nullptr;
    // The 0 also gives the player control back.
    if (flight && drone) flight->ExitPressed(0);
}

void dollhouse_drone_controller::OnItemReset(DollhouseItem& item) {
    if (item_state::ObjectOf(item) == object && scriptToActivate && scriptToActivate->IsActive()) OutHand();
}

}  // namespace roam
