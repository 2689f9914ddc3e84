#pragma once

#include <functional>
#include <map>
#include <random>

#include "platform/scene/component.h"

namespace roam::play {

class Frames;

/// Touches the screen. Each gesture runs the frames that it takes. Points are pixels from the bottom left.
class Hand {
public:
    static constexpr float kDragSeconds = 0.5f;

    Hand(Frames& frames, uint64_t seed) : frames(frames), dice(seed) {}

    void PickFinger(int id) { finger = id; }
    void Press(Vec2 point);
    /// In a straight line; with no time given, in one frame.
    void Move(Vec2 point, float seconds = 0);
    void Release();
    void ReleaseAll();

    void Tap(Vec2 point);
    void Drag(Vec2 from, Vec2 to, float seconds = kDragSeconds);
    /// Two fingers around the middle of the screen, which end `factor` times as far apart as they began.
    void Pinch(float factor);
    /// Swipes the scroll view that holds the object, or else the world, until the object is well in view.
    void ScrollTo(Ref<Object> object);
    /// Random taps, drags and second fingers for so many frames, or until `isOver`, which is asked after each frame,
    /// says so. Every finger is lifted at the end.
    void Monkey(int frameCount, const std::function<bool()>& isOver);

private:
    Vec2 HeldAt() const;
    float RandomShare();
    Vec2 RandomPoint();

    Frames& frames;
    std::mt19937_64 dice;  ///< Apart from the game's, whose draws it must not change.
    int finger = 0;
    std::map<int, Vec2> held;
};

}  // namespace roam::play
