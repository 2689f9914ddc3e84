#pragma once

#include "items/item/item_types.h"
#include "platform/resources/asset.h"

namespace roam {

template <class T>
class Type;

/// The pictures that an item, or a part of one, takes in each state. A state without one keeps the picture shown.
struct StateSprites {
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

    /// Null for a state without a picture of its own.
    Asset<Sprite> SpriteFor(SpriteState state) const;

    /// Adds the ten fields to the table of a component that inherits these.
    template <class Owner>
    static void Describe(Type<Owner>& type) {
        type.Field("draggedSprite", &Owner::draggedSprite);
        type.Field("floorSprite", &Owner::floorSprite);
        type.Field("shelfSprite", &Owner::shelfSprite);
        type.Field("tableSprite", &Owner::tableSprite);
        type.Field("originalSprite", &Owner::originalSprite);
        type.Field("attachedSprite", &Owner::attachedSprite);
        type.Field("specialSprite", &Owner::specialSprite);
        type.Field("brokenSprite", &Owner::brokenSprite);
        type.Field("trashSprite", &Owner::trashSprite);
        type.Field("spriteNearHead", &Owner::spriteNearHead);
    }
};

}  // namespace roam
