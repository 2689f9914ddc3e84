#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A floor robot. Nothing is put down where it stands.
class roomba : public Component {};

}  // namespace roam
