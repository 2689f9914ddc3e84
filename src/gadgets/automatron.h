#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A ride that carries a doll along its animation.
class Automatron : public Component {
public:
    Ref<Object> playerObject;
    Ref<Object> attachPoint;
};

}  // namespace roam
