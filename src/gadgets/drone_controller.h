#pragma once

#include "items/hooks.h"
#include "platform/scene/component.h"

namespace roam {

/// The remote of a toy drone, which flies while a doll holds it.
class dollhouse_drone_controller : public Component, public ItemListener {
public:
    static void Describe(Type<dollhouse_drone_controller>& type);

    Ref<Object> scriptToActivate;  ///< Carries the flight controls.
    Ref<Object> drone;

    void InHand();
    void OutHand();

    void OnItemPutInHand(DollhouseItem& item, DollhouseItem& doll) override;
    void OnItemTakenFromHand(DollhouseItem& item, DollhouseItem& doll) override;
    /// A reset ends a flight.
    void OnItemReset(DollhouseItem& item) override;
};

}  // namespace roam
