#include "gadgets/graffiti_render.h"

#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(GraffitiRender);

void GraffitiRender::UpdateTexture(Vec2 position, const Asset<Sprite>& sprite) {
    lastPosition = position;
    if (sprite) brush = sprite;
}

}  // namespace roam
