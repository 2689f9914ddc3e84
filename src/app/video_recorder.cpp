/*
 * Feeds one movie writer with screen grabs and with sound from either the microphone or the game's
 * mix, all stamped by one clock that Update advances. StartRecording sets up the sound source and
 * the writer, LateUpdate asks for frames, and StopRecording shuts the sources down before it
 * finishes the writer. Update then polls the writer's state until Finished can keep the file and
 * open the preview, or report the failure. The recorder pointer stays set through that wait, which
 * is how IsFinishing blocks a new start.
 */
#include "app/video_recorder.h"

#include <algorithm>
#include <cmath>

#include "app/hud.h"
#include "app/video_panel.h"
#include "platform/audio/audio.h"
#include "platform/audio/microphone.h"
#include "platform/device/clock.h"
#include "platform/device/device.h"
#include "platform/device/movie_writer.h"
#include "platform/device/permissions.h"
#include "platform/log.h"
#include "platform/render/graphics.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"

namespace roam {

ROAM_COMPONENT(VideoRecorder);

void VideoRecorder::Describe(Type<VideoRecorder>& type) {
    type.Field("frameRate", &VideoRecorder::frameRate);
    type.Field("micEnabled", &VideoRecorder::micEnabled);
    type.Property("isRecording", &VideoRecorder::IsRecording);
}

void VideoRecorder::StartRecording() {
    if (isRecording || IsFinishing()) return;
    // The player's choice of the game's sound holds even where the microphone may be used.
    micEnabled = micEnabled && Permissions::HasUserAuthorizedPermission(Permissions::kMicrophone);
    Log::Debug(micEnabled ? "Microphone foundat VideoRecorder" : "Microphone not found at VideoRecorder");
    clock = 0;
    // Frame indices start at 0, so -1 lets the very first frame through.
    lastGrabbedFrame = -1;

    if (micEnabled) {
        const auto devices = Microphone::Devices();
        for (const std::string& name : devices) Log::Debug("Audio Device: ", name);
        if (!devices.empty()) {
            // The microphone may deliver samples before the writer exists; OnSampleBuffer drops
            // them until both the writer and isRecording are set.
            microphone = std::make_unique<Microphone>(
                devices.front(), [this](const float* samples, size_t frames) { OnSampleBuffer(samples, frames); });
        }
        // A device that has gone, or will not open, since the permission was given leaves the game's own sound.
        if (!microphone || !microphone->IsRunning()) {
            Log::Warn("The microphone cannot be heard: the recording has the game's sound");
            microphone.reset();
            micEnabled = false;
        }
    }

    MovieWriter::Format format{.width = kWidth,
                               .height = kHeight,
                               .frameRate = frameRate,
                               .sampleRate = micEnabled ? Microphone::kSampleRate : Audio::kMixRate,
                               .channels = micEnabled ? Microphone::kChannels : Audio::kMixChannels,
                               .videoBitrate = kVideoBitrate,
                               .keyframeSeconds = kKeyframeSeconds,
                               // A game on its own clock may wait for the encoder; one on the wall clock may not.
                               .keepEveryFrame = !Device::KeepsWallClock()};
    fileName = "recording " + Clock::LocalNow().Format("yyyyMMdd-HHmmss") + ".mp4";
    {
        std::scoped_lock hold(recorderLock);
        // The movie is written under a partial path, and Finished gives it its real name only
        // after success.
        recorder = std::make_shared<MovieWriter>(Files::PartialPath(fileName), format);
    }
    isRecording = true;
    if (!micEnabled) {
        // The callback holds its own share of the writer, so it needs neither the recorder field
        // nor its lock.
        Audio::ListenToMix([writer = recorder, this](const float* samples, size_t frames) {
            writer->CommitSamples(samples, frames, clock);
        });
    }
    Log::Info("Recording to ", recorder->Path());
}

void VideoRecorder::OnSampleBuffer(const float* samples, size_t frames) {
    std::scoped_lock hold(recorderLock);
    if (isRecording && recorder) recorder->CommitSamples(samples, frames, clock);
}

void VideoRecorder::StopRecording() {
    // This makes a repeated stop harmless, such as the one End makes when nothing is being
    // recorded.
    if (!isRecording) return;
    // The microphone stops before anything that its thread reads.
    microphone.reset();
    Audio::ListenToMix(nullptr);
    isRecording = false;
    // Grabs commit their frames to the writer, so they are completed, and the next one is
    // cancelled, before Finish is called.
    Graphics::FinishGrabs();
    Graphics::GrabNextFrame(nullptr);
    std::scoped_lock hold(recorderLock);
    if (recorder) recorder->Finish();
}

bool VideoRecorder::IsFinishing() const { return recorder && recorder->GetState() == MovieWriter::State::Finishing; }

void VideoRecorder::Update() {
    if (isRecording) clock = clock + Time::UnscaledDelta();
    if (!recorder || isRecording) return;
    const auto state = recorder->GetState();
    // Only a stopped recording gets this far; while the writer is still finishing, the next frame
    // asks again.
    if (state == MovieWriter::State::Done || state == MovieWriter::State::Failed) Finished();
}

void VideoRecorder::Finished() {
    std::shared_ptr<MovieWriter> writer;
    {
        std::scoped_lock hold(recorderLock);
        // Clearing the field makes Finished run once for each recording and lets a new one start;
        // the local share keeps the writer alive for the checks below.
        writer = std::exchange(recorder, nullptr);
    }
    const auto panel = VideoPanel::Instance();
    // A failed writer and a partial file that cannot be kept end in the same error path.
    const WriteResult kept =
        writer->GetState() == MovieWriter::State::Done ? Files::KeepPartial(fileName) : WriteResult{writer->Error()};
    if (kept) {
        if (writer->DroppedFrames() > 0) Log::Warn("The recording lost ", writer->DroppedFrames(), " frames");
        Log::Info("Recorded ", Files::Path(fileName));
        if (panel) panel->OpenVideoPanel(Files::Path(fileName));
        return;
    }
    Log::Warn("The recording could not be written: ", kept.error);
    if (panel) panel->ShowRecordingFailed(writer->IsDiskFull());
}

/// Takes the screen once each frame of the movie, after the game has moved and before the frame is drawn.
void VideoRecorder::LateUpdate() {
    if (isRecording) GrabFrame();
}

void VideoRecorder::GrabFrame() {
    const double seconds = clock;
    // The small addition guards against rounding just below a whole frame. At 30 frames a second,
    // 0.05 seconds gives 1.5 and so frame 1.
    const auto index = static_cast<int64_t>(std::floor(seconds * frameRate + 1e-6));
    // A game faster than the movie reaches the same index again and grabs nothing. A slower one
    // skips indices: a step of 0.1 seconds at 30 frames a second moves on by three.
    if (index <= lastGrabbedFrame) return;
    lastGrabbedFrame = index;
    // The time is captured by value, because the clock may have moved on when the grab arrives.
    Graphics::GrabNextFrame(
        [writer = recorder, seconds](FrameGrab&& grab) { writer->CommitFrame(std::move(grab), seconds); });
}

void VideoRecorder::OnFocus(bool focused) {
    if (focused || !isRecording) return;
    if (const auto hud = main_ui::Instance()) hud->StopRecording();
}

void VideoRecorder::End() {
    StopRecording();
    Graphics::GrabNextFrame(nullptr);
}

namespace AudioMixer {

std::vector<float> MixAndClampFloatBuffers(const std::vector<float>& first, const std::vector<float>& second) {
    std::vector<float> mixed(std::min(first.size(), second.size()));
    // Halving comes before clamping, so 0.8 and 0.6 give 0.7, and two samples within -1..1 are
    // never cut off.
    for (size_t i = 0; i < mixed.size(); ++i) mixed[i] = ClampToValidRange((first[i] + second[i]) / 2);
    return mixed;
}

float ClampToValidRange(float sample) { return std::clamp(sample, -1.0f, 1.0f); }

}  // namespace AudioMixer

}  // namespace roam
