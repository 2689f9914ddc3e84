#pragma once

#include <cstdint>

namespace roam {

/// Game time, in seconds. For dates and the time of day see Clock.
class Time {
public:
    static constexpr float kFixedStep = 0.02f;
    /// A longer frame counts as this long, so a stall does not make things jump.
    static constexpr float kLongestFrame = 0.1f;

    /// The length of this frame times the scale; kFixedStep during a fixed step. Zero while paused.
    static float Delta();
    static float UnscaledDelta();
    /// How far the frame is past the last fixed step, as a share of one.
    static float FixedStepProgress();

    /// Since the engine started.
    static double Now();
    static double UnscaledNow();
    static int64_t Frame();

    /// 0 stops timers, physics and scaled animators, while updates and input go on.
    static float Scale();
    static void SetScale(float scale);

private:
    friend class Engine;
    friend class World;

    static void Reset();
    static void BeginFrame(float seconds);
    /// Enters the next fixed step if one is due; otherwise leaves fixed time and gives false.
    static bool NextFixedStep();
};

}  // namespace roam
