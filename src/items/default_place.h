#pragma once

#include "platform/scene/component.h"

namespace roam {

class DollhouseSurface;

/// Marks a doll's home spot in a scene, to which a reset brings it.
class DollhouseDefaultPlace : public Component {
public:
    static void Describe(Type<DollhouseDefaultPlace>& type);

    std::string dollID;
    Ref<DollhouseSurface> spawnOnSurface;  ///< The bed or chair that it is put on, if any.
};

}  // namespace roam
