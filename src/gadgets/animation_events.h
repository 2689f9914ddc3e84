#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Receives the events of an animator.
class AnimObj : public Component {
public:
    void PlayObjectAnimationSound(int index);
};

}  // namespace roam
