#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A ball that a tap sends flying.
class DollhouseBall : public Component {
public:
    bool bFly = false;
};

}  // namespace roam
