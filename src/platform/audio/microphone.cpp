/*
 * Captures mono sound through OpenAL and passes it on as floats. The constructor opens the device
 * and starts a thread that polls it in Listen, and the destructor ends that thread before it
 * closes the device. The handle is null when opening failed, and then there is no thread either.
 */
#include "platform/audio/microphone.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>

namespace roam {
namespace {

constexpr int kBufferFrames = Microphone::kSampleRate / 2;  // Half a second, far more than a poll leaves.
constexpr std::chrono::milliseconds kPollEvery(20);

}  // namespace

std::vector<std::string> Microphone::Devices() {
    std::vector<std::string> names;
    // A list of names, each ended by a zero, the whole by another.
    for (const char* name = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER); name && *name;
         name += std::char_traits<char>::length(name) + 1) {
        names.emplace_back(name);
    }
    return names;
}

bool Microphone::CanHearAny() {
    const std::vector<std::string> names = Devices();
    if (names.empty()) return false;
    ALCdevice* const device = alcCaptureOpenDevice(names.front().c_str(), kSampleRate, AL_FORMAT_MONO16, kBufferFrames);
    if (!device) return false;
    alcCaptureCloseDevice(device);
    return true;
}

Microphone::Microphone(const std::string& device, SampleBuffer onSamples) : onSamples(std::move(onSamples)) {
    handle = alcCaptureOpenDevice(device.c_str(), kSampleRate, AL_FORMAT_MONO16, kBufferFrames);
    if (!handle) return;
    alcCaptureStart(static_cast<ALCdevice*>(handle));
    thread = std::thread([this] { Listen(); });
}

Microphone::~Microphone() {
    if (!handle) return;
    // The flag has to be set before the join, and the join has to come before the close, because
    // Listen uses the device until it returns. For the same reason the object must not be
    // destroyed from within onSamples: the thread would be joining itself.
    stopping = true;
    thread.join();
    alcCaptureStop(static_cast<ALCdevice*>(handle));
    alcCaptureCloseDevice(static_cast<ALCdevice*>(handle));
}

void Microphone::Listen() {
    auto* device = static_cast<ALCdevice*>(handle);
    std::vector<int16_t> samples;
    std::vector<float> heard;
    constexpr float kShortScale = 1.0f / 32768;
    while (!stopping) {
        std::this_thread::sleep_for(kPollEvery);
        ALCint available = 0;
        alcGetIntegerv(device, ALC_CAPTURE_SAMPLES, 1, &available);
        if (available <= 0) continue;
        samples.resize(static_cast<size_t>(available));
        alcCaptureSamples(device, samples.data(), available);
        heard.resize(samples.size());
        // -32768 becomes -1 and 16384 becomes 0.5, while 32767 stays just below 1.
        for (size_t i = 0; i < samples.size(); ++i) heard[i] = samples[i] * kShortScale;
        // The buffer is filled anew on a later round, so the pointer holds only during this call.
        onSamples(heard.data(), heard.size());
    }
}

}  // namespace roam
