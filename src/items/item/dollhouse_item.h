#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Anything that can be dragged, dolls included.
class DollhouseItem : public Component {
public:
    std::string currentDollID;
};

}  // namespace roam
