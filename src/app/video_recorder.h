#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/singleton.h"

namespace roam {

class Microphone;
class MovieWriter;

/// Records what the player sees and hears, or the microphone, to an MP4 file. The file is written on a thread of its
/// own; a frame only hands over a copy of the screen and of the sound.
class VideoRecorder : public Singleton<VideoRecorder> {
public:
    static void Describe(Type<VideoRecorder>& type);

    /// The fixed format of a recording.
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    static constexpr int kVideoBitrate = 5'909'760;
    static constexpr float kKeyframeSeconds = 3;

    void StartRecording();
    /// Finishes the file on the encoder's thread; the preview opens once it is written.
    void StopRecording();
    bool IsRecording() const { return isRecording; }
    /// Whether a stopped recording is still being written.
    bool IsFinishing() const;

    float frameRate = 30;
    bool micEnabled = true;

    void Update() override;
    void LateUpdate() override;
    void OnFocus(bool focused) override;
    void End() override;

private:
    /// The microphone's thread: commits its buffer with the recording clock's time.
    void OnSampleBuffer(const float* samples, size_t frames);
    void GrabFrame();
    void Finished();

    /// Read by the microphone's thread too.
    std::atomic<bool> isRecording = false;
    std::atomic<double> clock = 0;  ///< Seconds since the recording started: the game's unscaled time.
    /// Guards `recorder` against the microphone's thread.
    std::mutex recorderLock;
    std::shared_ptr<MovieWriter> recorder;
    /// The recording's file, which takes its name only once it is whole: a game that dies while recording leaves
    /// nothing that the next start keeps.
    std::string fileName;
    std::unique_ptr<Microphone> microphone;
    int64_t lastGrabbedFrame = -1;
};

/// Mixes two sound buffers, as the scene may bind them together.
namespace AudioMixer {
/// As long as the shorter; each sample the average of the two, within -1..1.
std::vector<float> MixAndClampFloatBuffers(const std::vector<float>& first, const std::vector<float>& second);
float ClampToValidRange(float sample);
}  // namespace AudioMixer

}  // namespace roam
