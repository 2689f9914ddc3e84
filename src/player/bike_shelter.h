#pragma once

#include "platform/scene/component.h"

namespace roam {

class DollhouseItem;

/// A stand for one bicycle.
class BikeShelter : public Component {
public:
    Ref<DollhouseItem> bike;
};

}  // namespace roam
