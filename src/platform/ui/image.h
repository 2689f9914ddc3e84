#pragma once

#include "platform/resources/asset.h"
#include "platform/ui/graphic.h"

namespace roam {

class Texture;

/// A picture in the interface. A sprite with slice borders keeps them; any other is stretched over the rectangle.
class Image : public Graphic {
public:
    /// The way in which the picture grows with its fill amount.
    enum class FillDirection { Right, Left, Up, Down, Clockwise, CounterClockwise };

    static void Describe(Type<Image>& type);

    /// Without a sprite or a texture nothing is drawn, unless it is `solid`.
    Asset<Sprite> sprite;
    /// Shown in place of the sprite: what a camera sees, or a picture painted by code.
    Asset<Texture> texture;
    bool solid = false;       ///< A plain rectangle of its colour.
    bool keepAspect = false;  ///< As large as fits, centred.
    FillDirection fill = FillDirection::Right;

    /// 0..1
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
    /// Gives the element the sprite's own size, a canvas unit for each unit of its sheet.
    void SetNativeSize();

    Vec2 NaturalSize(float width) override;
    void Draw(DrawList& list, const Rect& rect, const Affine& place, Color tint) override;

private:
    void DrawSliced(DrawList& list, const Rect& box, const Affine& place, Color shown) const;

    float fillAmount = 1;
};

}  // namespace roam
