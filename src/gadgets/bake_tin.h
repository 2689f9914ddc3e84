#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A tin in which a muffin is baked.
class bakeTin : public Component {
public:
    Ref<Object> muffin;
    float timer = 0;  ///< Seconds in the oven.

    void ResetBakeTin();
};

}  // namespace roam
