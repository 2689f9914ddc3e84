#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/render/renderer.h"

namespace roam {

/// The root of a tree of interface elements. It keeps itself over the main camera's view, so elements have world
/// positions and sort among sprites, in the layer "interface" by default. Disabled, it neither shows nor catches
/// touches, while its objects run on. A canvas inside another only gives its branch an order of its own.
class Canvas : public Renderer {
public:
    /// In canvas units. A screen narrower than 4:3 gets more height instead of less width.
    static constexpr Vec2 kSmallestScreen{2048, 1536};

    Canvas();
    static void Describe(Type<Canvas>& type);

    /// The screen's size in canvas units.
    static Vec2 ScreenSize();

    /// It stands where its object does, as large as its Widget, instead of covering the screen.
    bool inWorld = false;
    bool catchesTouches = true;

    void OnEnable() override;

    // For the toolkit and the renderer.

    bool CoversScreen() const { return !inWorld && !Outer(); }
    /// Follows the camera and places the elements.
    void Arrange();
    /// The frontmost of its own elements that catches touches there.
    Ref<Object> HitAt(Vec2 screenPoint) const;
    static constexpr size_t kMostPointsAtOnce = 64;
    /// Those of these points at which HitAt finds anything, one bit each from the lowest, at the cost of about one of
    /// them.
    uint64_t Hits(std::span<const Vec2> screenPoints) const;
    bool IsBehind(const Canvas& other) const;
    /// For its elements; true even while the camera has moved and the canvas has not followed yet.
    Affine WorldToScreen() const;

    Rect Bounds() const override;
    void Draw(DrawList& list) override;
    bool ShowsInTextures() const override { return inWorld; }

private:
    Ref<Canvas> Outer() const;
    bool IsShown() const;

    /// The canvas that Outer found, as of a revision of the scenes: hit tests ask for it many times in each frame.
    mutable Ref<Canvas> outer;
    mutable std::optional<uint64_t> outerRevision;
};

}  // namespace roam
