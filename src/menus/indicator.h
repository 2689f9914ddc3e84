#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Marks a location of the town.
class indicator : public Component {
public:
    std::string locationID;
};

}  // namespace roam
