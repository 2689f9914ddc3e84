#pragma once

#include "items/hooks.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

/// A wall that takes spray paint.
class GraffitiRender : public Component, public ItemListener {
public:
    Vec2 lastPosition;    ///< Of the nozzle, in the world.
    Asset<Sprite> brush;  ///< Of the spray last held to it.

    void UpdateTexture(Vec2 position, const Asset<Sprite>& sprite = {});

    bool OnItemHeldOver(DollhouseItem& spray, Object& below, Vec2 point) override;
};

}  // namespace roam
