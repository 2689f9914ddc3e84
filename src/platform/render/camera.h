#pragma once

#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Renderer;
class Texture;

/// Looks at the world around its object, and draws it on the screen or into a texture. It sees nothing with a z below
/// its own. Switched off, it leaves its texture as it is; switched off when its texture does not hold what it saw last
/// (before it drew into it at all, or after frames that left the texture out because nothing showed it), it draws once
/// more with the next frame, so that a frozen texture shows what the camera looked at when it was switched off.
class Camera : public Component {
public:
    static void Describe(Type<Camera>& type);

    /// The one that draws the screen: of the enabled cameras without a target, the first to have been enabled.
    static Ref<Camera> Main();
    static const std::vector<Ref<Camera>>& AllEnabled();
    /// From the world to screen pixels; without a main camera, as one at the origin would see it.
    static Affine MainView();
    /// The texture cameras switched off before their first frame, each given once.
    static std::vector<Ref<Camera>> TakeUndrawn();

    float size = kDefaultSize;  ///< Half the height of its view, in world units.
    Color background = Color::Rgb(0xBFE8FF);
    std::vector<int> layers;        ///< The object layers that it sees; all, when empty.
    std::vector<int> hiddenLayers;  ///< And those that it never sees.
    Asset<Texture> target;

    float Aspect() const { return Pixels().x / Pixels().y; }
    /// What it sees, in the world.
    Rect View() const { return Rect::Around(object->Position().XY(), Vec2{Aspect(), 1} * (2 * size)); }
    bool Sees(const Renderer& renderer) const;

    // Screen points are pixels from the bottom left; viewport points run from 0 to 1.
    Affine WorldToPixels() const;
    Vec2 WorldToScreen(Vec2 point) const { return WorldToPixels().Point(point); }
    Vec2 ScreenToWorld(Vec2 point) const { return WorldToPixels().Inverse().Point(point); }
    Vec2 WorldToViewport(Vec2 point) const;
    Vec2 ViewportToWorld(Vec2 point) const { return ScreenToWorld(Scale(point, Pixels())); }

    void OnEnable() override;
    void OnDisable() override;
    /// Graphics tells it when it has drawn into its texture, and when a frame left the texture out.
    void MarkDrawn() { drawnSinceEnabled = true; }
    void MarkLeftOut() { drawnSinceEnabled = false; }

private:
    static constexpr float kDefaultSize = 7.65f;

    bool drawnSinceEnabled = false;  ///< Its texture holds what it saw in its last frame.

    Vec2 Pixels() const;
};

}  // namespace roam
