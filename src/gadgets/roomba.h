#pragma once

#include "items/hooks.h"
#include "platform/scene/component.h"

namespace roam {

/// A floor robot. Nothing is put down where it stands.
class roomba : public Component, public FloorObstacle {};

}  // namespace roam
