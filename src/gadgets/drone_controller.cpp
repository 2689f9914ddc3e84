#include "gadgets/drone_controller.h"

#include "gadgets/drone.h"
#include "items/item/dollhouse_item.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(dollhouse_drone_controller);

void dollhouse_drone_controller::Describe(Type<dollhouse_drone_controller>& type) {
    type.Field("scriptToActivate", &dollhouse_drone_controller::scriptToActivate).Required();
    type.Field("drone", &dollhouse_drone_controller::drone).Required();
}

void dollhouse_drone_controller::OnItemPutInHand(DollhouseItem& item, DollhouseItem& /*doll*/) {
    if (item.object == object) InHand();
}

void dollhouse_drone_controller::OnItemTakenFromHand(DollhouseItem& item, DollhouseItem& /*doll*/) {
    if (item.object == object) OutHand();
}

void dollhouse_drone_controller::InHand() {
    scriptToActivate->SetActive(true);
    drone->Find<DollhouseItem>()->isTapped = true;
}

void dollhouse_drone_controller::OutHand() {
    if (scriptToActivate && drone) scriptToActivate->Find<Dollhouse_drone>()->ExitPressed(0);
}

void dollhouse_drone_controller::OnItemReset(DollhouseItem& item) {
    const Ref<Dollhouse_drone> flight =
        item.scriptToActivate ? item.scriptToActivate->Find<Dollhouse_drone>() : nullptr;
    if (item.object == object && flight) flight->ExitPressed(0);
}

}  // namespace roam
