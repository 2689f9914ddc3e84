#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>

namespace roam {

/// Samples handed from a thread that decodes them to the mix that plays them: interleaved stereo at the mix's rate.
/// It keeps time with the reader: what is read before it has been written is silence, and as much of what is written
/// after is left out, so that a late writer costs a moment of sound but never puts it behind.
class SampleStream {
public:
    static constexpr int kChannels = 2;
    static constexpr std::chrono::milliseconds kLongestWait{500};

    /// Holds up to `capacityFrames` frames before a write waits.
    explicit SampleStream(size_t capacityFrames);

    /// Waits while the stream is full. False once it is closed: the writer stops then.
    bool Write(std::span<const int16_t> samples);
    /// The writer has no more.
    void Finish();

    /// Fills `samples`, with silence where the writer is behind, and tells how many there were: fewer only at the end.
    /// A mix that renders only when asked has no deadline to keep, and may wait for the writer instead, a moment at
    /// most.
    size_t Read(std::span<int16_t> samples, bool waitForWriter = false);
    /// Finished, and all read.
    bool Ended() const;
    /// Frames read, silence and all: where the reader is in the sound.
    int64_t FramesRead() const;
    /// Frames written and not yet read.
    size_t Buffered() const;
    /// The reader has gone: a waiting write returns, and later ones are dropped.
    void Close();

private:
    const size_t capacity;  ///< Samples, not frames.
    mutable std::mutex mutex;
    std::condition_variable room;
    std::condition_variable arrived;
    std::deque<int16_t> samples;
    size_t owed = 0;
    int64_t samplesRead = 0;  ///< Samples read as silence, to be left out of what comes.
    bool finished = false;
    bool closed = false;
};

}  // namespace roam
