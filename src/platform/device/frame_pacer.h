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

}  // namespace roam
