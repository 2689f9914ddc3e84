#pragma once

#include <chrono>
#include <optional>

namespace roam {

/// Paces a window's frames. Each frame is given the time since the one before began, which the engine clamps, and the
/// next frame is woken a frame's length after this one began: a frame that ran long is not made up for by short ones
/// after it, so a stall never speeds the game up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// Begins a frame at `now`. Gives the seconds since the last one began; 0 for the first.
    float Begin(Clock::time_point now);
    /// When to wake for the next frame at that rate, a little early: the display's refresh takes the last stretch,
    /// and an overslept frame would miss it.
    Clock::time_point WakeAt(int framesPerSecond) const;

private:
    std::optional<Clock::time_point> start;
};

/// Decides which of a window's frames are drawn. While a player is at the game every one is; once nobody has touched it
/// for a while, or while it is behind another window or hidden, only a few a second, which is all that an unwatched
/// screen needs, and the machine's cores are left to others. The game itself steps every frame either way, so that a
/// game played together from another window keeps up, and the first touch is drawn at once.
class DrawPacer {
public:
    using Clock = FramePacer::Clock;

    static constexpr std::chrono::seconds kIdleAfter{20};
    static constexpr int kIdleFramesPerSecond = 8;
    static constexpr int kUnwatchedFramesPerSecond = 4;

    explicit DrawPacer(Clock::time_point now) : lastInput(now) {}

    void NoteInput(Clock::time_point now) { lastInput = now; }
    /// Focused and shown, or not.
    void SetWatched(bool value) { watched = value; }
    /// Whether the frame that begins at `now`, at that rate, is drawn.
    bool ShouldDraw(Clock::time_point now, int framesPerSecond);

private:
    Clock::time_point lastInput;
    std::optional<Clock::time_point> lastDraw;
    bool watched = true;
};

}  // namespace roam
