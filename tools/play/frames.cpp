/*
 * Advances the game frame by frame at even or seeded uneven lengths, held to the wall clock if
 * asked. Run waits its turn, picks a length, steps the engine or, in the background, only the
 * clock, and draws when a watcher or a recording needs it. Both RunUntil forms count frames, not
 * real time.
 */
#include "frames.h"

#include <ctime>
#include <thread>
#include <utility>

#include "platform/device/clock.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/math/scalar.h"
#include "platform/render/graphics.h"
#include "platform/text.h"
#include "script.h"

namespace roam::play {
namespace {

constexpr int kPatienceSeconds = 60;
constexpr std::chrono::microseconds kWallLength(static_cast<int>(Frames::kLength * 1e6f));

}  // namespace

double Frames::ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

int Frames::In(float seconds) { return RoundToInt(seconds / kLength); }

Frames::Frames(Engine& engine, bool realtime, std::optional<uint64_t> unevenSeed) : engine(engine), realtime(realtime) {
    // minstd_rand turns a seed of 0 into 1, so without the + 1 seeds 0 and 1 would give the same
    // frames.
    if (unevenSeed) uneven.emplace(static_cast<std::minstd_rand::result_type>(*unevenSeed + 1));
}

float Frames::NextLength() {
    if (!uneven) return kLength;
    // 10/60 - 9/120 s, about 92 ms, so a group lasts as long as ten even frames.
    constexpr float kLongLength = kUnevenGroup * kLength - (kUnevenGroup - 1) * kShortLength;
    if (inGroup == 0) longFrameAt = std::uniform_int_distribution<int>(0, kUnevenGroup - 1)(*uneven);
    const bool isLong = inGroup == longFrameAt;
    inGroup = (inGroup + 1) % kUnevenGroup;
    return isLong ? kLongLength : kShortLength;
}

void Frames::Run(int count) {
    for (int i = 0; i < count && !Device::IsQuitting(); ++i) {
        AwaitTurn();
        // Taken after the wait, so that sleeping is not counted as cost.
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = ThreadCpuMs();
        // A late frame moves the schedule to now, so lost time is not made up by a rush of frames.
        if (realtime) nextFrame = std::max(nextFrame + kWallLength, start);
        const float length = NextLength();
        background ? Clock::Advance(length) : engine.Step(length);
        if (!watch) {
            // A recording of the game is shown nothing otherwise.
            if (Graphics::IsGrabDue() && (Graphics::IsStarted() || Graphics::StartOffscreen())) Graphics::DrawFrame();
            continue;
        }
        const auto moved = std::chrono::steady_clock::now();
        const double movedCpu = ThreadCpuMs();
        Graphics::DrawFrame();
        using Milliseconds = std::chrono::duration<double, std::milli>;
        watch({.logicMs = Milliseconds(moved - start).count(),
               .wholeMs = Milliseconds(std::chrono::steady_clock::now() - start).count(),
               .logicCpuMs = movedCpu - startCpu});
    }
}

void Frames::AwaitTurn() const {
    if (realtime) std::this_thread::sleep_until(nextFrame);
}

void Frames::RunUntil(const std::function<bool()>& condition, const std::function<std::string()>& complaint) {
    // The condition is tested before each frame and once after the last, so 60 s allow 3600
    // frames. When the device is quitting Run does nothing, but the count still falls and ends the
    // loop.
    for (int left = In(kPatienceSeconds); !condition(); --left) {
        if (left == 0) throw Failure(Concat("after ", kPatienceSeconds, " s ", complaint()));
        Run();
    }
}

void Frames::RunUntil(const std::function<bool()>& condition, const std::function<std::string()>& complaint,
                      const std::function<void()>& step, float patienceSeconds) {
    for (int left = In(patienceSeconds); !condition(); --left) {
        if (left == 0) throw Failure(Concat("after ", patienceSeconds, " s ", complaint()));
        step();
        Run();
    }
}

void Frames::SetBackground(bool value) {
    // A repeated call with the same value does not reach the engine.
    if (std::exchange(background, value) == value) return;
    engine.SetFocused(!background);
    engine.SetPaused(background);
}

}  // namespace roam::play
