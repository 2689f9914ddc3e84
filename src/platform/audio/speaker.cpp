#include "platform/audio/speaker.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "platform/audio/decoder.h"
#include "platform/audio/sample_stream.h"
#include "platform/math/scalar.h"

namespace roam {
namespace {

constexpr size_t kMostChannels = 32;
// Together two seconds, so that music plays on through the longest frame of a scene load.
constexpr size_t kBufferCount = 8;
constexpr size_t kBufferSamples = 8000;
constexpr size_t kStreamBufferSamples = 1600 * SampleStream::kChannels;  // A thirtieth of a second.
constexpr float kStereoDegrees = 30;  // Where the left and right speakers are taken to stand.
constexpr int kRecordingRate = 48000;

}  // namespace

struct Speaker::Device {
    std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> handle{nullptr, alcCloseDevice};
    ALCcontext* context = nullptr;
    bool mixing = false;  ///< A loopback device, which renders only when asked.
    /// Only for a recording.
    std::unique_ptr<SNDFILE, decltype(&sf_close)> recording{nullptr, sf_close};
    double owedFrames = 0;

    /// Makes its context current, with the device's own attributes beside these. False when the device refuses it.
    bool Start(std::vector<ALCint> attributes) {
        if (!handle) return false;
        // Sounds stand plainly left and right, without a head's filter. The game plays no effects, so the voices need
        // no sends to them, which cost every one of the library's voices memory, played or not.
        attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 0, 0});
        context = alcCreateContext(handle.get(), attributes.data());
        if (!context || !alcMakeContextCurrent(context)) return false;
        alDistanceModel(AL_NONE);
        return true;
    }

    ~Device() {
        if (!context) return;
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
};

class Speaker::Channel {
public:
    Channel(ChannelId id, std::shared_ptr<const std::string> clip, double fromSeconds, bool loop)
        : id(id), clip(clip), decoder(std::make_unique<Decoder>(std::move(clip))), loop(loop) {
        if (fromSeconds > 0) decoder->Seek(fromSeconds);
        Start();
    }
    Channel(ChannelId id, std::shared_ptr<SampleStream> stream, bool waitForStream)
        : id(id), stream(std::move(stream)), loop(false), waitForStream(waitForStream) {
        Start();
    }
    ~Channel() {
        alDeleteSources(1, &source);
        alDeleteBuffers(kBufferCount, buffers.data());
    }

    void Adjust(const Levels& levels) {
        const float angle = Radians(levels.pan * kStereoDegrees);
        alSourcef(source, AL_GAIN, levels.volume);
        alSourcef(source, AL_PITCH, levels.pitch);
        alSource3f(source, AL_POSITION, std::sin(angle), 0, -std::cos(angle));
    }

    /// Refills what has been played, and starts a source that is new or ran dry. False once the clip is over.
    bool Feed() {
        if (paused) return true;
        // Asked first: were it to stop after the refill, starting it again would repeat what it had played.
        const bool running = Ask(AL_SOURCE_STATE) == AL_PLAYING;
        for (ALint played = Ask(AL_BUFFERS_PROCESSED); played > 0; --played) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            if (!queuedFrames.empty()) {
                playedFrames += queuedFrames.front();
                queuedFrames.pop_front();
            }
            Queue(buffer);
        }
        if (Ask(AL_BUFFERS_QUEUED) == 0) return false;
        if (!running) alSourcePlay(source);
        return true;
    }

    /// Holds it where it is, with what it has queued.
    void SetPaused(bool pause) {
        if (pause == paused) return;
        paused = pause;
        if (paused) {
            alSourcePause(source);
        } else if (Ask(AL_BUFFERS_QUEUED) > 0) {
            alSourcePlay(source);
        }
    }

    /// Of a stream: how far it has been heard.
    int64_t PlayedFrames() const { return playedFrames + Ask(AL_SAMPLE_OFFSET); }

    const std::shared_ptr<const std::string>& Clip() const { return clip; }

    const ChannelId id;

private:
    ALint Ask(ALenum what) const {
        ALint value = 0;
        alGetSourcei(source, what, &value);
        return value;
    }

    void Start() {
        alGenSources(1, &source);
        alGenBuffers(kBufferCount, buffers.data());
        for (ALuint buffer : buffers) Queue(buffer);
    }

    void Queue(ALuint buffer) {
        if (stream) return QueueStream(buffer);
        std::array<int16_t, kBufferSamples> samples;
        const auto bytes = static_cast<ALsizei>(decoder->Read(samples, loop) * sizeof(int16_t));
        if (bytes == 0) return;
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), bytes, decoder->SampleRate());
        alSourceQueueBuffers(source, 1, &buffer);
    }

    /// A stream is queued a little at a time, so that it answers soon to being paused or run dry.
    void QueueStream(ALuint buffer) {
        std::array<int16_t, kStreamBufferSamples> samples;
        const size_t read = stream->Read(samples, waitForStream);
        const auto bytes = static_cast<ALsizei>(read * sizeof(int16_t));
        if (bytes == 0) return;
        queuedFrames.push_back(static_cast<int64_t>(read / SampleStream::kChannels));
        alBufferData(buffer, AL_FORMAT_STEREO16, samples.data(), bytes, kMixRate);
        alSourceQueueBuffers(source, 1, &buffer);
    }

    std::shared_ptr<const std::string> clip;
    std::unique_ptr<Decoder> decoder;
    std::shared_ptr<SampleStream> stream;
    bool loop;
    bool paused = false;
    bool waitForStream = false;
    std::deque<int64_t> queuedFrames;  ///< Of a stream's buffers in the queue, first to last.
    int64_t playedFrames = 0;          ///< Of the buffers that have left it.
    ALuint source = 0;
    std::array<ALuint, kBufferCount> buffers{};
};

std::unique_ptr<Speaker> Speaker::Open() {
    auto device = std::make_unique<Device>();
    device->handle.reset(alcOpenDevice(nullptr));
    if (!device->Start({})) return nullptr;
    return std::unique_ptr<Speaker>(new Speaker(std::move(device)));
}

std::unique_ptr<Speaker> Speaker::Mix() {
    auto device = std::make_unique<Device>();
    device->handle.reset(alcLoopbackOpenDeviceSOFT(nullptr));
    // Sixteen bits, as a sound card is mostly fed: whatever the mix would clip, it clips here too.
    const bool started = device->Start({ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                        ALC_FREQUENCY, kRecordingRate});
    device->mixing = true;
    return started ? std::unique_ptr<Speaker>(new Speaker(std::move(device))) : nullptr;
}

std::unique_ptr<Speaker> Speaker::Record(const std::string& wavFile) {
    auto speaker = Mix();
    if (!speaker) return nullptr;
    auto& device = speaker->device;
    SF_INFO format{.samplerate = kRecordingRate, .channels = 2, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    device->recording.reset(sf_open(wavFile.c_str(), SFM_WRITE, &format));
    if (!device->recording) return nullptr;
    return speaker;
}

Speaker::Speaker(std::unique_ptr<Device> device) : device(std::move(device)) {}

Speaker::~Speaker() {
    if (mirror) SetMixListener(nullptr);
}

Speaker::ChannelId Speaker::Play(std::shared_ptr<const std::string> clip, double fromSeconds, bool loop,
                                 const Levels& levels) {
    // A loop is always let in: a dropped effect is over in a moment, but dropped music would stay away.
    if (!loop && channels.size() >= kMostChannels) return kNoChannel;
    if (!loop && fromSeconds == 0) {
        if (std::ranges::find(recentStarts, clip.get(), &Start::clip) != recentStarts.end()) return kNoChannel;
        recentStarts.push_back({clip.get(), 0});
    }
    Channel& channel = *channels.emplace_back(std::make_unique<Channel>(++lastId, std::move(clip), fromSeconds, loop));
    channel.Adjust(levels);
    channel.Feed();
    if (mirror) {
        OnMirror([&](Speaker& copy) {
            const ChannelId copyId = copy.Play(channel.Clip(), fromSeconds, loop, levels);
            if (copyId != kNoChannel) mirrorIds.emplace_back(channel.id, copyId);
        });
    }
    return channel.id;
}

Speaker::ChannelId Speaker::PlayStream(std::shared_ptr<SampleStream> stream, const Levels& levels) {
    Channel& channel = *channels.emplace_back(std::make_unique<Channel>(++lastId, std::move(stream), device->mixing));
    channel.Adjust(levels);
    channel.Feed();
    return channel.id;
}

int64_t Speaker::PlayedFrames(ChannelId id) const {
    for (const auto& channel : channels) {
        if (channel->id == id) return channel->PlayedFrames();
    }
    return -1;
}

void Speaker::SetPaused(ChannelId id, bool paused) {
    for (const auto& channel : channels) {
        if (channel->id == id) channel->SetPaused(paused);
    }
}

void Speaker::Adjust(ChannelId id, const Levels& levels) {
    for (const auto& channel : channels) {
        if (channel->id == id) channel->Adjust(levels);
    }
    for (const auto& [own, copyId] : mirrorIds) {
        if (own == id) OnMirror([&](Speaker& copy) { copy.Adjust(copyId, levels); });
    }
}

void Speaker::Stop(ChannelId id) {
    std::erase_if(channels, [id](const auto& channel) { return channel->id == id; });
    std::erase_if(mirrorIds, [&](const auto& pair) {
        if (pair.first != id) return false;
        OnMirror([&](Speaker& copy) { copy.Stop(pair.second); });
        return true;
    });
}

void Speaker::OnMirror(const std::function<void(Speaker&)>& action) {
    if (!mirror) return;
    alcMakeContextCurrent(mirror->device->context);
    action(*mirror);
    alcMakeContextCurrent(device->context);
}

void Speaker::SetMixListener(MixListener newListener) {
    if (device->mixing) {
        listener = std::move(newListener);
        return;
    }
    if (!newListener) {
        OnMirror([](Speaker& copy) { copy.channels.clear(); });
        mirror.reset();
        mirrorIds.clear();
        alcMakeContextCurrent(device->context);
        return;
    }
    if (!mirror) {
        mirror = Mix();
        alcMakeContextCurrent(device->context);
    }
    if (mirror) mirror->listener = std::move(newListener);
}

void Speaker::Feed(double seconds) {
    for (Start& start : recentStarts) start.age += seconds;
    // A little less than a whole window, so that a clip started every third frame at 60 frames a second is not lost.
    std::erase_if(recentStarts, [](const Start& start) { return start.age >= kRepeatSeconds - 0.001; });
    std::erase_if(channels, [](const auto& channel) { return !channel->Feed(); });
    if (!mirror) return;
    OnMirror([&](Speaker& copy) { copy.Feed(seconds); });
    std::erase_if(mirrorIds, [&](const auto& pair) {
        return std::ranges::none_of(channels, [&](const auto& channel) { return channel->id == pair.first; });
    });
}

void Speaker::SetSuspended(bool suspended) {
    if (!device->mixing) (suspended ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(device->handle.get());
}

void Speaker::Render(double seconds) {
    if (mirror) return OnMirror([&](Speaker& copy) { copy.Render(seconds); });
    if (!device->mixing || seconds <= 0) return;
    device->owedFrames += seconds * kRecordingRate;
    const auto frames = static_cast<size_t>(device->owedFrames);
    device->owedFrames -= static_cast<double>(frames);
    std::vector<int16_t> mix(frames * 2);
    alcRenderSamplesSOFT(device->handle.get(), mix.data(), static_cast<ALCsizei>(frames));
    if (device->recording) sf_writef_short(device->recording.get(), mix.data(), static_cast<sf_count_t>(frames));
    if (!listener || frames == 0) return;
    constexpr float kShortScale = 1.0f / 32768;
    std::vector<float> heard(mix.size());
    std::ranges::transform(mix, heard.begin(), [](int16_t sample) { return sample * kShortScale; });
    listener(heard.data(), frames);
}

}  // namespace roam
