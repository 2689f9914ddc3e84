#pragma once

#include "platform/device/date_time.h"

namespace roam {

/// The device's calendar clock. For timers within a scene use `Time`.
class Clock {
public:
    static DateTime UtcNow();
    static DateTime LocalNow() { return UtcNow() + UtcOffset(); }
    /// Local time minus UTC, with daylight saving.
    static Duration UtcOffset();

    /// Detaches the clock from the machine's: it shows `utc` and moves on only with the game's frames.
    static void Simulate(DateTime utc, Duration utcOffset = {});
    /// Moves a simulated clock on. The engine does so every frame; a test may skip a day.
    static void Advance(double seconds);
};

}  // namespace roam
