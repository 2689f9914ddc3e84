#pragma once

#include "items/item/item_types.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

/// Changes the picture of one part of an item along with the item's own.
class DollhouseItemSpriteHandler : public Component {
public:
    static void Describe(Type<DollhouseItemSpriteHandler>& type);

    Asset<Sprite> draggedSprite;
    Asset<Sprite> floorSprite;
    Asset<Sprite> shelfSprite;
    Asset<Sprite> tableSprite;
    Asset<Sprite> originalSprite;
    Asset<Sprite> attachedSprite;
    Asset<Sprite> specialSprite;
    Asset<Sprite> brokenSprite;
    Asset<Sprite> trashSprite;
    Asset<Sprite> spriteNearHead;

    /// A state without a sprite changes nothing.
    void SetSprite(SpriteState state);

private:
    Asset<Sprite> SpriteFor(SpriteState state) const;
};

}  // namespace roam
