#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace roam {

class SampleStream;

/// The sound device. It only renders: what is playing, and how far, is kept by the sources. Internal to audio.
class Speaker {
public:
    using ChannelId = int;
    static constexpr ChannelId kNoChannel = 0;
    static constexpr double kRepeatSeconds = 0.05;

    struct Levels {
        float volume = 1;
        float pitch = 1;
        float pan = 0;
    };

    /// What a mix is heard as: interleaved stereo floats at kMixRate.
    static constexpr int kMixRate = 48000;
    static constexpr int kMixChannels = 2;
    using MixListener = std::function<void(const float* samples, size_t frames)>;

    /// Null where there is no device.
    static std::unique_ptr<Speaker> Open();
    /// Mixes as a device would, only as far as Render asks, for nobody but a mix listener.
    static std::unique_ptr<Speaker> Mix();
    /// Mixes as a device would, but into a stereo WAV file, and only as far as Render asks. Null if the file cannot be
    /// written.
    static std::unique_ptr<Speaker> Record(const std::string& wavFile);
    ~Speaker();

    /// Starts a clip, which is decoded as it goes. Gives kNoChannel when too many are playing, and for a clip that
    /// started from its beginning less than kRepeatSeconds ago: a shelf of things landing together, or a ball rattling
    /// in a ring, makes one sound, not one that is many times as loud.
    ChannelId Play(std::shared_ptr<const std::string> clip, double fromSeconds, bool loop, const Levels& levels);
    /// Plays samples as they are written to the stream, until it ends. A listened-to device does not copy it into
    /// its mix. A mix that renders only when asked waits for the stream's writer, so that it hears all of it.
    ChannelId PlayStream(std::shared_ptr<SampleStream> stream, const Levels& levels);
    /// How many frames of a stream have been heard; -1 once it has ended.
    int64_t PlayedFrames(ChannelId id) const;
    /// Holds a channel where it is, or lets it go on.
    void SetPaused(ChannelId id, bool paused);
    /// These two ignore a channel that has ended.
    void Adjust(ChannelId id, const Levels& levels);
    void Stop(ChannelId id);

    /// Decodes ahead and frees the channels that have ended. Call it every frame, with the seconds since the last.
    void Feed(double seconds);
    void SetSuspended(bool suspended);
    /// For a recording: mixes that many more seconds into the file. A device plays by itself and ignores it.
    void Render(double seconds);
    /// Hears every sample mixed from now on, in step with Render, until it is set to null. A device cannot be
    /// listened to, so while one is listened to it plays everything a second time into a mix of its own; what was
    /// playing before is not in it.
    void SetMixListener(MixListener listener);

private:
    struct Device;
    class Channel;

    explicit Speaker(std::unique_ptr<Device> device);

    std::unique_ptr<Device> device;
    std::vector<std::unique_ptr<Channel>> channels;
    struct Start {
        const std::string* clip;
        double age;
    };
    std::vector<Start> recentStarts;  ///< Of clips from their beginning, in the last kRepeatSeconds.
    /// Shared by all speakers, so that an id of one that has gone never names a channel of the next.
    static inline ChannelId lastId = kNoChannel;
    MixListener listener;
    /// A device's copy of what it plays, while it is listened to; with the ids of the device's channels.
    std::unique_ptr<Speaker> mirror;
    std::vector<std::pair<ChannelId, ChannelId>> mirrorIds;

    /// Runs an OpenAL call on the mirror's context.
    void OnMirror(const std::function<void(Speaker&)>& action);
};

}  // namespace roam
