#pragma once

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/scene/picture_bounds.h"

namespace roam {

/// Draws a sprite with its pivot at the object.
class SpriteRenderer : public Renderer, public PictureBounds {
public:
    /// Sliced and Tiled fill a box of `size` around the object.
    enum class Mode { Simple, Sliced, Tiled };

    static void Describe(Type<SpriteRenderer>& type);

    const Asset<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(Asset<Sprite> value);
    bool FlipX() const { return flipX; }
    void SetFlipX(bool flipped);
    Vec2 Size() const { return size; }
    void SetSize(Vec2 value);

    /// Below 1, only that share of its height shows, up to a line that stays level however the object is turned.
    float liquidLevel = 1;
    /// Painted by code and shown in place of the sprite, stretched over the sprite's bounds.
    Asset<Texture> texture;

    Rect LocalBounds() const override;
    Rect Bounds() const override { return object->WorldTransform().Bounds(LocalBounds()); }
    void Draw(DrawList& list) override;

private:
    Affine Flip() const { return Affine::From({}, 0, {flipX ? -1.0f : 1.0f, 1}); }

    Asset<Sprite> sprite;
    bool flipX = false;
    Mode mode = Mode::Simple;
    Vec2 size{1, 1};
};

/// A shape that masked renderers of its layer, with an order from `backOrder` to `frontOrder`, show inside or outside
/// of.
class SpriteMask : public Component {
public:
    static void Describe(Type<SpriteMask>& type);

    Asset<Sprite> sprite;
    SortingLayer sortingLayer = SortingLayer::Default;
    int backOrder = -1'000'000;
    int frontOrder = 1'000'000;
};

}  // namespace roam
