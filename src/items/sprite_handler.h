#pragma once

#include "items/state_sprites.h"
#include "platform/scene/component.h"

namespace roam {

/// Changes the picture of one part of an item along with the item's own.
class DollhouseItemSpriteHandler : public Component, public StateSprites {
public:
    static void Describe(Type<DollhouseItemSpriteHandler>& type);

    /// A state without a sprite changes nothing.
    void SetSprite(SpriteState state);
};

}  // namespace roam
