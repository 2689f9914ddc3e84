#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <string>

namespace roam {
class Engine;
}

namespace roam::play {

/// Runs the game's frames, each of the same length, or as a busy device does.
class Frames {
public:
    static constexpr float kLength = 1.0f / 60;
    /// Of uneven frames: in each group of so many, one is long and the others short, together as long as even ones.
    static constexpr int kUnevenGroup = 10;
    static constexpr float kShortLength = 1.0f / 120;
    static int In(float seconds);

    /// With `realtime` no frame is run before the wall clock has come to it. With `unevenSeed` the frames keep their
    /// average length, but one frame of each group, at a place drawn from that seed, is as long as the rest together.
    Frames(Engine& engine, bool realtime, std::optional<uint64_t> unevenSeed = std::nullopt);

    void Run(int count = 1);
    /// Sleeps until the next frame is due, as `Run` does by itself.
    void AwaitTurn() const;
    /// Throws `Failure` with what `complaint` says if the condition has not come true within a minute.
    void RunUntil(const std::function<bool()>& condition, const std::function<std::string()>& complaint);
    /// The same with patience for a whole game, calling `step` before each frame.
    void RunUntil(const std::function<bool()>& condition, const std::function<std::string()>& complaint,
                  const std::function<void()>& step, float patienceSeconds);
    /// In the background the calendar clock goes on and the game does not.
    void SetBackground(bool value);
    bool IsRealtime() const { return realtime; }
    /// The length of the next frame, in seconds.
    float NextLength();
    /// How long a frame took, in milliseconds: its logic alone, and with its drawing.
    struct Cost {
        double logicMs = 0;
        double wholeMs = 0;
        /// The game thread's own work in its logic, which other programs on a busy machine do not lengthen.
        double logicCpuMs = 0;
    };
    /// The time that this thread has run, in milliseconds.
    static double ThreadCpuMs();
    /// While set, each frame is also drawn, once, as a window draws it, and then told what it cost.
    void SetWatcher(std::function<void(const Cost&)> watcher) { watch = std::move(watcher); }

private:
    Engine& engine;
    bool realtime;
    bool background = false;
    std::optional<std::minstd_rand> uneven;
    int longFrameAt = 0;  ///< Its place in the present group.
    int inGroup = 0;      ///< Frames of the present group run so far.
    std::chrono::steady_clock::time_point nextFrame;
    std::function<void(const Cost&)> watch;
};

}  // namespace roam::play
