#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A finger is DOWN for one frame, HOLD while it stays, and UP for the one frame after it has lifted.
enum class TouchPhase { OFF, DOWN, HOLD, UP };

/// One finger, as the player controller tracks it. Screen positions are pixels from the bottom left.
struct TouchData {
    int fingerid = -1;
    TouchPhase phase = TouchPhase::OFF;
    bool bUpdated = false;  ///< The platform reported it in this frame.
    Vec2 touchPosition;
    Vec2 tapPosition;  ///< Where it went down.
    bool bTap = true;  ///< It has never strayed far from there.
    bool beganOnInterface = false;

    Ref<Object> itemInHand;  ///< The item, doll or toy car that it holds.
    Vec2 dollPivot;          ///< From the finger to the origin of the doll that it drags.

    bool isScreenDragged = false;  ///< It scrolls the view.
    bool isScreenPinched = false;  ///< It is the second finger of a pinch.
    Vec2 dragStartPosition;        ///< The world point under it at the last scroll step.
    Vec2 dragStartScreenPosition;  ///< Where its scroll or pinch began.

    bool IsDown() const { return phase == TouchPhase::DOWN || phase == TouchPhase::HOLD; }
    /// What the main camera shows under it.
    Vec2 WorldPoint() const;
};

/// What the main camera shows under the primary pointer.
Vec2 PointerWorldPoint();

}  // namespace roam
