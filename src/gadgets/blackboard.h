#pragma once

#include "items/hooks.h"
#include "platform/scene/component.h"

namespace roam {

/// A board to draw on.
class DollhouseBlackboard : public Component, public ItemListener {
public:
    Ref<Object> iteminhand;  ///< What is drawing on it.

    /// A chalk held over it becomes the one that draws, unless a doll holds it; it works while it moves.
    bool OnItemHeldOver(DollhouseItem& chalk, Object& below, Vec2 point) override;
};

}  // namespace roam
