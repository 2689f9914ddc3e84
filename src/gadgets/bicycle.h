#pragma once

#include "platform/scene/component.h"

namespace roam {

class BikeShelter;

/// An item that a doll can ride.
class DollhouseBicycle : public Component {
public:
    Ref<BikeShelter> bike_base;  ///< Where it is parked.
};

}  // namespace roam
