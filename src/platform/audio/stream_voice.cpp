/*
 * Keeps one sample stream sounding on whatever speaker the game currently has. SetPlaying records
 * the wish and runs Update, which compares the stored serial with Audio::Serial() to notice a new
 * speaker, starts a channel there when playing, and otherwise passes on pause and volume.
 */
#include "platform/audio/stream_voice.h"

#include "platform/audio/audio.h"
#include "platform/audio/sample_stream.h"
#include "platform/audio/speaker.h"

namespace roam {

StreamVoice::StreamVoice(std::shared_ptr<SampleStream> stream) : stream(std::move(stream)) {}

StreamVoice::~StreamVoice() {
    Silence();
    stream->Close();
}

void StreamVoice::SetPlaying(bool play) {
    playing = play;
    Update();
}

void StreamVoice::Update() {
    Speaker* speaker = Audio::Output();
    if (serial != Audio::Serial()) {
        // What played on another speaker has gone with it; this one goes on from where the stream is.
        if (speaker && serial >= 0) speaker->Stop(channel);
        channel = Speaker::kNoChannel;
        serial = -1;
    }
    if (!speaker) return;
    // Muting sets the volume to 0 and does not pause the channel.
    const Speaker::Levels levels{Audio::IsMuted(false) ? 0.0f : 1.0f};
    if (channel == Speaker::kNoChannel) {
        if (!playing) return;
        startFrame = stream->FramesRead();
        channel = speaker->PlayStream(stream, levels);
        serial = Audio::Serial();
        return;
    }
    speaker->SetPaused(channel, !playing);
    speaker->Adjust(channel, levels);
}

std::optional<double> StreamVoice::HeardSeconds() const {
    Speaker* speaker = Audio::Output();
    if (!speaker || channel == Speaker::kNoChannel || serial != Audio::Serial()) return std::nullopt;
    const int64_t played = speaker->PlayedFrames(channel);
    if (played < 0) return std::nullopt;
    // The channel counts from its own start, so the frames before it are added: at 48000 frames a
    // second, startFrame 96000 and 24000 played give 2.5 seconds.
    return static_cast<double>(startFrame + played) / Audio::kMixRate;
}

void StreamVoice::Silence() {
    if (Speaker* speaker = Audio::Output(); speaker && serial == Audio::Serial()) speaker->Stop(channel);
    channel = Speaker::kNoChannel;
}

}  // namespace roam
