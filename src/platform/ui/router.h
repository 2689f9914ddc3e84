#pragma once

#include "platform/ui/pointer.h"

namespace roam {

struct Finger;

/// Turns the frame's fingers and wheel into calls of the PointerHandlers under them.
class PointerRouter {
public:
    void Route();

    bool IsFingerOver(int fingerId) const;
    bool IsPointerOver() const { return pointerOver; }

private:
    /// One finger, from its press to its release.
    struct Touch {
        PointerEvent event;
        bool over = false;
        bool moved = false;  ///< It has come far enough to be a drag.
        Ref<Object> touched;
        Ref<Object> pressed;
        Ref<Object> dragged;
    };

    void Follow(Touch& touch, const Finger& finger);
    void Press(Touch& touch);
    void StartDrag(Touch& touch);
    void Release(Touch& touch);
    /// Null for an object that some finger holds already, so that two fingers never work one control.
    Ref<Object> UnlessHeld(Ref<Object> target, const Touch& asking) const;

    std::vector<Touch> touches;
    std::vector<int> ended;
    bool pointerOver = false;
};

}  // namespace roam
