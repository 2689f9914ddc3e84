/*
 * Draws a sprite plainly, sliced or tiled, or a texture in its place, and cuts it off at a liquid
 * level; it also registers the settings of the sprite mask. The property setters announce a
 * changed sprite, flip or size through BoundsChanged, and LocalBounds works out the box that the
 * stretched modes and the texture fill.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/draw_list.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(SpriteRenderer);
ROAM_COMPONENT(SpriteMask);

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    type.Extends<Renderer>();
    type.Property("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite);
    type.Property("flipX", &SpriteRenderer::FlipX, &SpriteRenderer::SetFlipX);
    type.Property("size", &SpriteRenderer::Size, &SpriteRenderer::SetSize);
    type.Field("mode", &SpriteRenderer::mode);
    type.Field("liquidLevel", &SpriteRenderer::liquidLevel);
    type.Field("texture", &SpriteRenderer::texture);
}

void SpriteRenderer::SetSprite(Asset<Sprite> value) {
    // The exchange stores the new value before the signal, so listeners already read the new
    // state; setting an equal value signals nothing.
    if (std::exchange(sprite, value) != value) BoundsChanged.Emit();
}

void SpriteRenderer::SetFlipX(bool flipped) {
    if (std::exchange(flipX, flipped) != flipped) BoundsChanged.Emit();
}

void SpriteRenderer::SetSize(Vec2 value) {
    if (std::exchange(size, value) != value) BoundsChanged.Emit();
}

Rect SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    // Only the simple mode takes its extent from the sprite; the others fill `size`, centred on
    // the origin.
    return mode == Mode::Simple ? Flip().Bounds(sprite->Bounds()) : Rect::Around({}, size);
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!sprite || liquidLevel <= 0) return;
    const Affine place = object->WorldTransform() * Flip();
    if (liquidLevel < 1) {
        Rect wet = Bounds();
        // For a box from y 0 to 4, a level of 0.25 cuts at y 1.
        wet.max.y = Lerp(wet.min.y, wet.max.y, liquidLevel);
        list.PushClip(wet);
    }
    // A camera that sees its own texture shown sees the sprite in its place.
    if (texture && !list.IsDrawingInto(*texture)) {
        // In the simple mode the box already has the flip in it, so the transform here leaves it
        // out.
        list.DrawTexture(*texture, LocalBounds(), object->WorldTransform(), color);
    } else
        switch (mode) {
            case Mode::Simple: list.DrawSprite(*sprite, place, color); break;
            case Mode::Sliced: list.DrawSliced(*sprite, LocalBounds(), place, color); break;
            case Mode::Tiled: list.DrawTiled(*sprite, LocalBounds(), place, color); break;
        }
    // Has to test the same as the push above, or the clip would stay on for whatever is drawn
    // next.
    if (liquidLevel < 1) list.PopClip();
}

void SpriteMask::Describe(Type<SpriteMask>& type) {
    type.Field("sprite", &SpriteMask::sprite).Required();
    type.Field("sortingLayer", &SpriteMask::sortingLayer);
    type.Field("backOrder", &SpriteMask::backOrder);
    type.Field("frontOrder", &SpriteMask::frontOrder);
}

}  // namespace roam
