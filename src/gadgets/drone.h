#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A toy drone, flown by its remote.
class Dollhouse_drone : public Component {
public:
    /// 0 ends the flight.
    void ExitPressed(int exitIndex);
};

}  // namespace roam
