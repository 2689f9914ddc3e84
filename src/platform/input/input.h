#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/math/vector.h"

namespace roam {

/// A finger is `Began` for one frame, then `Moved` or `Still`, then `Ended` for one frame.
enum class FingerPhase { Began, Moved, Still, Ended };

/// One touch of the screen. The mouse is finger 0 while its button is held.
struct Finger {
    int id = 0;  ///< Small, and the same from `Began` to `Ended`.
    FingerPhase phase = FingerPhase::Began;
    Vec2 position;  ///< Pixels from the bottom left.
    Vec2 delta;     ///< Pixels moved since the previous frame.
};

/// The keys that have a meaning; letters arrive as `Input::TypedText`. Escape is the back key.
enum class Key { Escape, Enter, Backspace, Space, ScrollLock };

/// What the player does in this frame. The answers do not change within a frame.
class Input {
public:
    /// The fingers on the screen, oldest first, with those that ended in this frame.
    static std::span<const Finger> Fingers();

    /// The primary pointer is the finger that landed on an empty screen, or the mouse button.
    static bool PointerPressed();
    /// True from the frame of the press up to, but not in, the frame of the release.
    static bool PointerHeld();
    static bool PointerReleased();
    /// Where the primary pointer is or last was, in pixels from the bottom left. Follows a hovering mouse.
    static Vec2 PointerPosition();
    /// False until a finger has touched or the mouse has moved: before that no pointer is anywhere.
    static bool HasPointer();

    /// Notches that the mouse wheel turned; positive is away from the player.
    static float Wheel();
    /// The wheel as a pinch: the factor by which two fingers would have spread in this frame, 1 at rest.
    /// It is not reported as fingers, because those would pick up whatever lies under the mouse.
    static float WheelPinch();

    /// True in the frame in which the key goes down, and for each repeat of a held Backspace.
    static bool KeyPressed(Key key);
    /// The characters typed since the previous frame, in UTF-8.
    static const std::string& TypedText();
};

/// The side of `Input` that the window and the scripted player use. Events take effect at the next frame. One that
/// would hide another waits a frame longer, so a press and release between two frames are both seen.
class InputFeed {
public:
    /// Positions are in pixels from the bottom left.
    static void FingerDown(int id, Vec2 position);
    /// Moving finger 0 while it is up is a hovering mouse.
    static void FingerMove(int id, Vec2 position);
    static void FingerUp(int id, Vec2 position);
    static void Wheel(float notches);
    /// Send it again for each repeat of the keyboard.
    static void KeyDown(Key key);
    static void KeyUp(Key key);
    static void Text(std::string_view utf8);
    /// Lifts every finger and key, for a window that will not be told of their release.
    static void ReleaseAll();

    /// Called by the engine at the start of each frame.
    static void BeginFrame();
    /// Called by the engine when it stops.
    static void Reset();
};

}  // namespace roam
