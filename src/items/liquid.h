#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace roam {

/// Draws its object's sprite as a liquid, whose top stays level as the container tilts.
class WaterSpriteController : public Component {
public:
    static void Describe(Type<WaterSpriteController>& type);

    float fill = 0;  ///< 0 is empty and 1 full.

    void SetColor(Color color);

    void Update() override;
};

/// A container with a liquid in it that is only for show: nothing drinks or pours it.
class LiquidItem : public Component {
public:
    static void Describe(Type<LiquidItem>& type);

    Color color;
    float scale = 0.3f;
    float maxScale = 1;
    float minScale = 0;

    bool IsFilled() const { return scale >= maxScale; }
    bool IsEmpty() const { return scale <= minScale; }
    float Level() const { return scale * maxScale; }

    void Wake() override;
};

}  // namespace roam
