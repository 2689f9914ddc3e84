#pragma once

#include "platform/scene/component.h"

namespace roam {

/// The remote of a toy drone, which flies while a doll holds it.
class dollhouse_drone_controller : public Component {
public:
    static void Describe(Type<dollhouse_drone_controller>& type);

    Ref<Object> scriptToActivate;  ///< Carries the flight controls.
    Ref<Object> drone;

    void InHand();
    void OutHand();
};

}  // namespace roam
