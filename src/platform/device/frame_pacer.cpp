#include "platform/device/frame_pacer.h"

#include <algorithm>

namespace roam {

float FramePacer::Begin(Clock::time_point now) {
    const std::chrono::duration<float> length = start ? now - *start : Clock::duration::zero();
    start = now;
    return length.count();
}

FramePacer::Clock::time_point FramePacer::WakeAt(int framesPerSecond) const {
    using namespace std::chrono_literals;
    constexpr auto kMargin = 500us;
    return start.value_or(Clock::now()) + std::chrono::microseconds(1'000'000 / framesPerSecond) - kMargin;
}

bool DrawPacer::ShouldDraw(Clock::time_point now, int framesPerSecond) {
    const bool idle = now - lastInput >= kIdleAfter;
    const int rate = !watched ? kUnwatchedFramesPerSecond : idle ? kIdleFramesPerSecond : framesPerSecond;
    // Half a frame of slack, so that a frame that woke a little early is not put off to the next one.
    const auto interval = std::chrono::microseconds(1'000'000 / std::max(rate, 1));
    const auto slack = std::chrono::microseconds(500'000 / std::max(framesPerSecond, 1));
    if (rate < framesPerSecond && lastDraw && now - *lastDraw + slack < interval) return false;
    lastDraw = now;
    return true;
}

}  // namespace roam
