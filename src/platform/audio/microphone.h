#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace roam {

/// A sound input device, heard on a thread of its own.
class Microphone {
public:
    /// Interleaved floats at the microphone's rate and channel count, on the microphone's thread.
    using SampleBuffer = std::function<void(const float* samples, size_t frames)>;
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 1;

    /// The names of the input devices; empty where there are none.
    static std::vector<std::string> Devices();
    /// Whether the first of them can be heard: a machine may name a device that has nothing behind it.
    static bool CanHearAny();

    /// Starts hearing a device, calling `onSamples` with each buffer. `IsRunning` is false when it cannot be opened.
    Microphone(const std::string& device, SampleBuffer onSamples);
    /// Stops hearing it; no buffer arrives afterwards.
    ~Microphone();
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    bool IsRunning() const { return handle != nullptr; }

private:
    void Listen();

    void* handle = nullptr;
    SampleBuffer onSamples;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

}  // namespace roam
