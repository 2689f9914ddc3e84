#pragma once

#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/ui/interface.h"
#include "support/engine_test.h"

namespace roam {

/// A sweet kitchen played by a finger: touches go in as the window would give them, in pixels, to world points.
class SweetKitchen : public EngineTest {
protected:
    static Vec2 Pixel(Vec2 world) { return Camera::MainView().Point(world); }
    static Vec2 Of(const Ref<Object>& object, Vec2 offset = {}) { return object->Position().XY() + offset; }
    /// Up to so far from the point, in both directions.
    static Vec2 Near(Vec2 point, float spread) {
        return point + Vec2(Random::Real(-spread, spread), Random::Real(-spread, spread));
    }

    void Press(Vec2 world) {
        finger = world;
        InputFeed::FingerDown(0, Pixel(world));
        Step();
    }
    void MoveTo(Vec2 world, int frames) {
        const Vec2 from = finger;
        for (int frame = 1; frame <= frames; ++frame) {
            finger = from + (world - from) * (frame / static_cast<float>(frames));
            InputFeed::FingerMove(0, Pixel(finger));
            Step();
        }
    }
    void Release() {
        InputFeed::FingerUp(0, Pixel(finger));
        Step(2);
    }
    void Tap(Vec2 world) {
        Press(world);
        Release();
    }
    /// A tap on an interface button, in the middle of where it is on the screen. False when it is not on the screen.
    bool TapButton(const Ref<Object>& button) {
        const std::optional<Rect> place = button ? Interface::ScreenRect(button) : std::nullopt;
        if (!place || !button->IsActiveInHierarchy()) return false;
        InputFeed::FingerDown(0, place->Center());
        Step();
        InputFeed::FingerUp(0, place->Center());
        Step(2);
        return true;
    }
    /// A drag that takes a random while, as a child's does.
    void Drag(Vec2 from, Vec2 to) {
        Press(from);
        MoveTo(to, Random::Int(8, 40));
        Step(Random::Int(0, 10));
        Release();
    }

    Vec2 finger;
};

}  // namespace roam
