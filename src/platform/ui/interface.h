#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/scene/component.h"

namespace roam {

class SoundSource;

/// Questions about all canvases together. Screen points are pixels from the bottom left.
class Interface {
public:
    /// Whether the finger with this id was over an element that catches touches when this frame began.
    static bool IsFingerOver(int fingerId);
    /// The same for the primary pointer, pressed or hovering.
    static bool IsPointerOver();
    /// The frontmost element that catches touches at that point, or null.
    static Ref<Object> HitAt(Vec2 screenPoint);
    /// Whether HitAt finds anything at any of these points (at most 64), in one walk of the interface.
    static bool HitsAny(std::span<const Vec2> screenPoints);
    /// For each of these points, whether HitAt finds anything there, in one walk of the interface for every 64.
    static std::vector<bool> HitsEach(std::span<const Vec2> screenPoints);

    /// The box around an element on the screen; nothing for an object that is on no canvas.
    static std::optional<Rect> ScreenRect(Ref<Object> element);
    /// A screen point in an element's own space, whose origin is its pivot.
    static Vec2 ScreenToLocal(Ref<Object> element, Vec2 screenPoint);

    /// Places every active element now. The engine does so at the end of each frame; call it before reading the world
    /// position of something that was just shown, made or resized.
    static void UpdateLayout();

    /// What plays the buttons' own sounds, for muting. It outlives the button and the scene.
    static Ref<SoundSource> Sounds();

    /// Called by the engine: after input has been read, and when it stops.
    static void RouteInput();
    static void Reset();
};

}  // namespace roam
