#pragma once

#include "items/hooks.h"
#include "platform/scene/component.h"

namespace roam {

/// A tile of a dance floor. It is lit from within, so its room does not darken it.
class DancingTileExt : public Component, public LitFromWithin {};

}  // namespace roam
