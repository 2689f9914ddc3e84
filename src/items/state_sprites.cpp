/*
 * Picks the sprite field that belongs to a state, with no fallback from one state to another.
 */
#include "items/state_sprites.h"

namespace roam {

Asset<Sprite> StateSprites::SpriteFor(SpriteState state) const {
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
        // A state with no case above ends here too, and DollhouseItemSpriteHandler::SetSprite then
        // leaves its renderer alone.
        default: return {};
    }
}

}  // namespace roam
