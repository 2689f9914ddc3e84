#include "gadgets/graffiti_render.h"

#include "items/item/dollhouse_item.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(GraffitiRender);

void GraffitiRender::UpdateTexture(Vec2 position, const Asset<Sprite>& sprite) {
    lastPosition = position;
    if (sprite) brush = sprite;
}

bool GraffitiRender::OnItemHeldOver(DollhouseItem& spray, Object& below, Vec2 point) {
    if (object != &below || spray.category != DollhouseItemCategory::SPRAY) return false;
    UpdateTexture(point, spray.specialSprite);
    return true;
}

}  // namespace roam
