#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Makes touches on this object's collider count as touches on another object.
class TouchRedirect : public Component {
public:
    static void Describe(Type<TouchRedirect>& type);

    Ref<Object> touchTarget;  ///< Without one the touch is ignored.
};

}  // namespace roam
