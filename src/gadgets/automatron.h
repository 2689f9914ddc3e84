#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A ride that carries a doll along its animation.
class Automatron : public Component {
public:
    bool cameraOn = false;   ///< The rider follows the attach point.
    bool skatepark = false;  ///< The rider sorts as on the ground.
    Ref<Object> playerObject;
    Ref<Object> attachPoint;
};

}  // namespace roam
