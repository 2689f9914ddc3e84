#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A ring of lamps, of which one is lit.
class UfoLights : public Component {
public:
    static void Describe(Type<UfoLights>& type);

    int litLamp = 0;

    void SwitchLight() { ++litLamp; }
};

}  // namespace roam
