#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A truck that drives towards the finger that holds it.
class DraggableCar : public Component {
public:
    bool bDragged = false;

    void SetTargetPosition(Vec3 point);
    void DragOff();
};

}  // namespace roam
