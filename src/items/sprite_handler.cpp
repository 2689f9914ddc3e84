/*
 * Takes the sprite for a state from the inherited StateSprites and puts it on the SpriteRenderer
 * found through its own object, when both exist.
 */
#include "items/sprite_handler.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(DollhouseItemSpriteHandler);

void DollhouseItemSpriteHandler::Describe(Type<DollhouseItemSpriteHandler>& type) { StateSprites::Describe(type); }

void DollhouseItemSpriteHandler::SetSprite(SpriteState state) {
    const Asset<Sprite> sprite = SpriteFor(state);
    const Ref<SpriteRenderer> renderer = object->Find<SpriteRenderer>();
    if (sprite && renderer) renderer->SetSprite(sprite);
}

}  // namespace roam
