#pragma once

#include <functional>
#include <span>

#include "platform/math/affine.h"
#include "platform/math/color.h"

namespace roam {

class Gpu;
class Picture;
class Sprite;
class TextLayout;
class Texture;

/// A corner of a triangle. `uv` runs from (0, 0) at a sprite's bottom left to (1, 1) at its top right.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

/// How much of a picture shows, as in a progress bar or a timer.
struct Fill {
    /// Left to right, bottom to top, or clockwise from twelve o'clock.
    enum class Method { Horizontal, Vertical, Radial };

    Method method = Method::Horizontal;
    float amount = 1;
    bool reverse = false;
};

/// Draws at once, back to front, with y up: in world units.
/// `place` takes the shape's own coordinates there. Colours multiply the picture and saturate at 1.
/// Masks and textures cost draw calls of their own, and so does a change between what is opaque, what is a colour alone
/// and the rest; sprites, text, clips and additive light share one.
class DrawList {
public:
    /// `view` takes the caller's coordinates to the pixels of the current target, which is `target` when that is a
    /// texture. Graphics makes these.
    DrawList(Gpu& gpu, const Affine& view, const Texture* target = nullptr);

    /// Whether it draws into that texture, which therefore cannot be shown in it: the drawing library leaves reading a
    /// texture while drawing into it undefined. Drawing it shows nothing.
    bool IsDrawingInto(const Texture& texture) const { return &texture == target; }

    /// At its own size, with its pivot at the origin.
    void DrawSprite(const Sprite& sprite, const Affine& place, Color color = kWhite);
    /// With its bounds stretched over `box`.
    void DrawStretched(const Sprite& sprite, const Rect& box, const Affine& place, Color color = kWhite);
    /// Stretches the middle only. The borders keep their size, times `scale` (100 for a canvas that counts in the
    /// sheet's own pixels), and shrink together when `box` is too small for them.
    void DrawSliced(const Sprite& sprite, const Rect& box, const Affine& place, Color color = kWhite, float scale = 1);
    /// Repeats the sprite, at its size times `scale`, from the bottom left of `box`.
    void DrawTiled(const Sprite& sprite, const Rect& box, const Affine& place, Color color = kWhite, float scale = 1);
    /// Stretched, and cut down to `fill`.
    void DrawFilled(const Sprite& sprite, const Rect& box, const Affine& place, Color color, const Fill& fill);
    void DrawRect(const Rect& box, const Affine& place, Color color);
    /// Also what a camera has drawn.
    void DrawTexture(const Texture& texture, const Rect& box, const Affine& place, Color color = kWhite);
    /// Three indices to a triangle. Without a sprite they show their colours alone.
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const Affine& place,
                       const Sprite* sprite = nullptr);
    /// The same over a texture, such as what a camera has drawn, whose uvs run from 0 to 1 from its bottom left.
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const Affine& place,
                       const Texture& texture);
    /// `color` is that of the letters outside colour tags; its alpha also fades tags, outline and inline sprites.
    void DrawText(const TextLayout& text, const Affine& place, Color color);

    /// While set, what is drawn adds light instead of covering.
    void SetAdditive(bool on) { additive = on; }

    /// Until the matching PopClip, draws only inside the box or the convex outline. Clips nest and cost no draw call.
    void PushClip(const Rect& box, const Affine& place = {});
    void PushClip(std::span<const Vec2> convex, const Affine& place);
    void PopClip();

    /// Until the matching PopMask, draws only inside (or outside) the opaque half of whatever `shape` draws.
    /// The shape itself is not seen. Masks nest eight deep.
    void PushMask(const std::function<void()>& shape, bool inside = true);
    void PopMask();

private:
    void DrawPicture(const Picture& picture, const Affine& toPixels, Color color);
    /// Part of a picture, painted at `density` pixels to its unit whatever `toPixels` stretches it to.
    void DrawRegion(const Picture& picture, const Rect& region, const Affine& toPixels, Color color, Vec2 density);
    uint32_t Pack(Color color) const;

    Gpu& gpu;
    Affine view;
    const Texture* target;
    bool additive = false;
};

}  // namespace roam
