#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace roam {

class SampleStream;

/// Plays a stream of samples through the game's mix, as a sound and not as music: for sound decoded on another
/// thread. It starts paused, and is silent when it goes.
class StreamVoice {
public:
    explicit StreamVoice(std::shared_ptr<SampleStream> stream);
    ~StreamVoice();
    StreamVoice(const StreamVoice&) = delete;
    StreamVoice& operator=(const StreamVoice&) = delete;

    void SetPlaying(bool playing);
    bool IsPlaying() const { return playing; }
    /// Seconds into the stream that have been heard, while it is heard: none without a speaker, and none once it has
    /// ended.
    std::optional<double> HeardSeconds() const;
    /// Call it every frame: it follows the sound switch, and a mix that has changed.
    void Update();

private:
    void Silence();

    std::shared_ptr<SampleStream> stream;
    bool playing = false;
    int channel = 0;
    int serial = -1;         ///< Of the speaker that it plays on.
    int64_t startFrame = 0;  ///< Of the stream, where it started on that speaker.
};

}  // namespace roam
