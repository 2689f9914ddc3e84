/*
 * Draws a texture, a sprite or a plain rectangle into an element's box, cut down by the fill
 * amount. Draw settles the colour and the box first, then picks one way to draw: a texture goes
 * before a sprite, and a plain rectangle needs both to be absent. Rectangles and sliced sprites
 * are cut by FilledPart, while other sprites leave a partial fill to the draw list.
 */
#include "platform/ui/image.h"

#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/scene/type.h"
#include "platform/ui/widget.h"

namespace roam {
namespace {

Fill FillOf(Image::FillDirection direction, float amount) {
    using enum Image::FillDirection;
    const Fill::Method method = direction == Right || direction == Left ? Fill::Method::Horizontal
                                : direction == Up || direction == Down  ? Fill::Method::Vertical
                                                                        : Fill::Method::Radial;
    return {method, amount, direction == Left || direction == Down || direction == CounterClockwise};
}

/// What a straight fill leaves of a box.
Rect FilledPart(Rect box, const Fill& fill) {
    // Anything but a vertical fill is cut along x, radial ones included.
    float Vec2::*axis = fill.method == Fill::Method::Vertical ? &Vec2::y : &Vec2::x;
    // For a box from 0 to 200 and an amount of 0.25, 150 is hidden: Right keeps 0 to 50 and Left
    // keeps 150 to 200.
    const float hidden = box.Size().*axis * (1 - fill.amount);
    if (fill.reverse) {
        box.min.*axis += hidden;
    } else {
        box.max.*axis -= hidden;
    }
    return box;
}

Rect LargestInside(const Rect& rect, Vec2 shape) {
    // Avoids dividing by zero, as when keepAspect is set on an image with neither sprite nor
    // texture.
    if (shape.x <= 0 || shape.y <= 0) return rect;
    // A 200 by 100 shape in a 400 by 100 rectangle gets min(2, 1) = 1 and stays 200 by 100,
    // centred.
    return Rect::Around(rect.Center(), shape * std::min(rect.Width() / shape.x, rect.Height() / shape.y));
}

}  // namespace

ROAM_COMPONENT(Image);

void Image::Describe(Type<Image>& type) {
    type.Extends<Graphic>();
    type.Field("sprite", &Image::sprite);
    type.Field("texture", &Image::texture);
    type.Field("solid", &Image::solid);
    type.Field("keepAspect", &Image::keepAspect);
    type.Field("fill", &Image::fill);
    type.Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
}

void Image::SetNativeSize() { Widget::Of(object)->SetSize(NaturalSize(0)); }

Vec2 Image::NaturalSize(float) {
    if (texture) return {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return sprite ? sprite->Bounds().Size() * Sprite::kPixelsPerUnit : Vec2{};
}

void Image::Draw(DrawList& list, const Rect& rect, const Affine& place, Color tint) {
    const Color shown = color * tint;
    if (shown.a <= 0 || fillAmount <= 0) return;
    const Rect box = keepAspect ? LargestInside(rect, NaturalSize(0)) : rect;
    if (texture) {
        list.DrawTexture(*texture, box, place, shown);
    } else if (!sprite) {
        if (solid) list.DrawRect(FilledPart(box, FillOf(fill, fillAmount)), place, shown);
    } else if (sprite->IsSliced()) {
        DrawSliced(list, box, place, shown);
    } else if (fillAmount < 1) {
        list.DrawFilled(*sprite, box, place, shown, FillOf(fill, fillAmount));
    } else {
        list.DrawStretched(*sprite, box, place, shown);
    }
}

void Image::DrawSliced(DrawList& list, const Rect& box, const Affine& place, Color shown) const {
    // The sprite is laid out over the full box and then clipped, so a partial fill does not
    // squeeze its borders. The push and the pop share one condition and must stay paired.
    if (fillAmount < 1) list.PushClip(FilledPart(box, FillOf(fill, fillAmount)), place);
    list.DrawSliced(*sprite, box, place, shown, Sprite::kPixelsPerUnit);
    if (fillAmount < 1) list.PopClip();
}

}  // namespace roam
