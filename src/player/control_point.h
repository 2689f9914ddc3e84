#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Marks an area that computer walkers stroll to.
class ControlPoint : public Component {
public:
    enum class ControlType { SPAWN, INTEREST, COMMUNITYAREA };

    static void Describe(Type<ControlPoint>& type);

    ControlType controlType = ControlType::SPAWN;
    float radius = 3;
};

}  // namespace roam
