#pragma once

#include <memory>
#include <string>
#include <vector>

namespace roam {

/// The sound device. It only renders: what is playing, and how far, is kept by the sources. Internal to audio.
class Speaker {
public:
    using ChannelId = int;
    static constexpr ChannelId kNoChannel = 0;

    struct Levels {
        float volume = 1;
        float pitch = 1;
        float pan = 0;
    };

    /// Null where there is no device.
    static std::unique_ptr<Speaker> Open();
    ~Speaker();

    /// Starts a clip, which is decoded as it goes. Gives kNoChannel when too many are playing.
    ChannelId Play(std::shared_ptr<const std::string> clip, double fromSeconds, bool loop, const Levels& levels);
    /// These two ignore a channel that has ended.
    void Adjust(ChannelId id, const Levels& levels);
    void Stop(ChannelId id);

    /// Decodes ahead and frees the channels that have ended. Call it every frame.
    void Feed();
    void SetSuspended(bool suspended);

private:
    struct Device;
    class Channel;

    explicit Speaker(std::unique_ptr<Device> device);

    std::unique_ptr<Device> device;
    std::vector<std::unique_ptr<Channel>> channels;
    ChannelId lastId = kNoChannel;
};

}  // namespace roam
