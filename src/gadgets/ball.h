#pragma once

#include "platform/scene/component.h"

namespace roam {

class Animator;

/// A ball that a tap sends flying.
class DollhouseBall : public Component {
public:
    bool bFly = false;
    Ref<Object> targetObject;
    std::vector<Ref<Object>> targetArea;
    Ref<Animator> targetAnimator;
    float arc = 0;
    float speed = 0;
    bool bModifySpeedWithDistance = false;
};

}  // namespace roam
