#include "items/sprite_handler.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(DollhouseItemSpriteHandler);

void DollhouseItemSpriteHandler::Describe(Type<DollhouseItemSpriteHandler>& type) {
    type.Field("draggedSprite", &DollhouseItemSpriteHandler::draggedSprite);
    type.Field("floorSprite", &DollhouseItemSpriteHandler::floorSprite);
    type.Field("shelfSprite", &DollhouseItemSpriteHandler::shelfSprite);
    type.Field("tableSprite", &DollhouseItemSpriteHandler::tableSprite);
    type.Field("originalSprite", &DollhouseItemSpriteHandler::originalSprite);
    type.Field("attachedSprite", &DollhouseItemSpriteHandler::attachedSprite);
    type.Field("specialSprite", &DollhouseItemSpriteHandler::specialSprite);
    type.Field("brokenSprite", &DollhouseItemSpriteHandler::brokenSprite);
    type.Field("trashSprite", &DollhouseItemSpriteHandler::trashSprite);
    type.Field("spriteNearHead", &DollhouseItemSpriteHandler::spriteNearHead);
}

void DollhouseItemSpriteHandler::SetSprite(SpriteState state) {
    const Asset<Sprite> sprite = SpriteFor(state);
    const Ref<SpriteRenderer> renderer = object->Find<SpriteRenderer>();
    if (sprite && renderer) renderer->SetSprite(sprite);
}

Asset<Sprite> DollhouseItemSpriteHandler::SpriteFor(SpriteState state) const {
    switch (state) {
        case SpriteState::DRAGGED: return draggedSprite;
        case SpriteState::FLOOR: return floorSprite;
        case SpriteState::SHELF: return shelfSprite;
        case SpriteState::TABLE: return tableSprite;
        case SpriteState::ORIGINAL: return originalSprite;
        case SpriteState::ATTACHED: return attachedSprite;
        case SpriteState::SPECIAL: return specialSprite;
        case SpriteState::BROKEN: return brokenSprite;
        case SpriteState::TRASH: return trashSprite;
        case SpriteState::HEAD: return spriteNearHead;
        default: return {};
    }
}

}  // namespace roam
