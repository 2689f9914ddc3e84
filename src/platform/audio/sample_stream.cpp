/*
 * Passes samples from a writing thread to a reading one through a bounded queue under one mutex.
 * Write waits on `room` until Read has taken something out; Read may wait on `arrived` until
 * enough has come in. Finish lets the reader drain what is left, whereas Close releases both sides
 * at once.
 */
#include "platform/audio/sample_stream.h"

#include <algorithm>

namespace roam {

SampleStream::SampleStream(size_t capacityFrames) : capacity(capacityFrames * kChannels) {}

bool SampleStream::Write(std::span<const int16_t> written) {
    std::unique_lock lock(mutex);
    while (!written.empty()) {
        room.wait(lock, [&] { return closed || samples.size() < capacity; });
        if (closed) return false;
        // Pays for silence already read: a read of 3200 samples that found 1200 left 2000 owed, so
        // of the next 3000 written the first 2000 are dropped and 1000 are queued.
        const size_t skipped = std::min(owed, written.size());
        owed -= skipped;
        written = written.subspan(skipped);
        const size_t taken = std::min(written.size(), capacity - samples.size());
        samples.insert(samples.end(), written.begin(), written.begin() + static_cast<ptrdiff_t>(taken));
        written = written.subspan(taken);
        arrived.notify_all();
    }
    return true;
}

void SampleStream::Finish() {
    std::lock_guard lock(mutex);
    finished = true;
    arrived.notify_all();
}

size_t SampleStream::Read(std::span<int16_t> out, bool waitForWriter) {
    std::unique_lock lock(mutex);
    if (waitForWriter) {
        // The stream has to hold at least `out.size()` samples, or this waits its full time unless
        // the stream is finished or closed.
        arrived.wait_for(lock, kLongestWait, [&] { return finished || closed || samples.size() >= out.size(); });
    }
    const size_t available = std::min(out.size(), samples.size());
    std::copy_n(samples.begin(), available, out.begin());
    samples.erase(samples.begin(), samples.begin() + static_cast<ptrdiff_t>(available));
    room.notify_all();
    // After the end nothing is owed or padded, and the short count tells the reader that the sound
    // is over.
    if (finished) {
        samplesRead += static_cast<int64_t>(available);
        return available;
    }
    // Whole frames, so that the channels never swap.
    std::fill(out.begin() + static_cast<ptrdiff_t>(available), out.end(), int16_t{0});
    owed += out.size() - available;
    samplesRead += static_cast<int64_t>(out.size());
    return out.size();
}

int64_t SampleStream::FramesRead() const {
    std::lock_guard lock(mutex);
    return samplesRead / kChannels;
}

bool SampleStream::Ended() const {
    std::lock_guard lock(mutex);
    return finished && samples.empty();
}

size_t SampleStream::Buffered() const {
    std::lock_guard lock(mutex);
    return samples.size() / kChannels;
}

void SampleStream::Close() {
    std::lock_guard lock(mutex);
    closed = true;
    room.notify_all();
    arrived.notify_all();
}

}  // namespace roam
