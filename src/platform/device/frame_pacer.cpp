#include "platform/device/frame_pacer.h"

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

}  // namespace roam
