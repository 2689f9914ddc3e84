#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A board to draw on.
class DollhouseBlackboard : public Component {
public:
    Ref<Object> iteminhand;  ///< What is drawing on it.
};

}  // namespace roam
