/*
 * Turns committed pictures and sound into an MP4 file by way of a job queue and one encoding
 * thread. The commits put jobs into the queue under the encoder's lock; `Run` takes them out in
 * order, scales the pictures, cuts the sound into AAC frames and sends both through `Encode` to
 * the muxer. `Finish` queues an end job, after which `Run` drains the codecs, closes the file and
 * sets the final state. A failure does not stop the loop: the remaining jobs are still taken and
 * discarded, so a commit that waits for room in the queue gets it.
 */
#include "platform/device/movie_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <variant>

#include "platform/log.h"

namespace roam {
namespace {

/// Frames waiting for the encoder; more would take over a hundred megabytes at this size.
constexpr size_t kMostQueuedFrames = 24;
/// Above the game's: on a busy machine the encoder waits for the game's frame, and not the other way round.
constexpr int kEncoderNiceness = 10;

std::string Describe(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

struct FrameJob {
    FrameGrab grab;
    int64_t index;  ///< In frames of the movie.
};
struct SoundJob {
    std::vector<float> samples;
    double seconds;
};
// Queued like the other jobs, so that whatever was committed before it is encoded first.
struct EndJob {};
using Job = std::variant<FrameJob, SoundJob, EndJob>;

struct AvFrameFree {
    // The library wants the address of a pointer, which it sets to null; here that is the
    // parameter, a copy of the one held by the `unique_ptr`.
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct AvPacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct AvCodecFree {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};

}  // namespace

struct MovieWriter::Encoder {
    // Touched by both threads, under `lock`.
    std::mutex lock;
    // Serves both directions: the encoding thread waits on it for a job, a commit for room in the
    // queue. Hence `notify_all`, as a single wake-up could reach the wrong waiter.
    std::condition_variable changed;
    std::deque<Job> jobs;
    // Counts the frame jobs in `jobs`, not the sound. It changes under the same lock as the queue
    // and falls when a frame is taken out, before that frame is encoded.
    size_t queuedFrames = 0;
    bool ended = false;  ///< No more commits are taken.
    // Starts below zero so that frame 0 is accepted; from then on the accepted indices strictly
    // rise.
    int64_t lastFrameIndex = -1;
    std::string error;
    bool diskFull = false;
    // Atomic, as are the dropped frames, since the getters read them without the lock.
    std::atomic<State> state = State::Writing;
    std::atomic<int> dropped = 0;

    // The encoding thread's own.
    AVFormatContext* output = nullptr;
    std::unique_ptr<AVCodecContext, AvCodecFree> video;
    std::unique_ptr<AVCodecContext, AvCodecFree> audio;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    std::unique_ptr<AVFrame, AvFrameFree> picture;
    std::unique_ptr<AVFrame, AvFrameFree> sound;
    std::unique_ptr<AVPacket, AvPacketFree> packet{av_packet_alloc()};
    SwsContext* scaler = nullptr;
    std::vector<float> pendingSamples;  ///< Interleaved, less than one AAC frame.
    int64_t samplesWritten = 0;         ///< Including those pending.
    bool headerWritten = false;
    // Needs no lock, as the encoding thread alone uses it; other threads learn of a failure from
    // `state` and `error`.
    bool failed = false;

    std::thread thread;

    // Runs after the thread was joined, so nothing uses these any more. `output->pb` is still open
    // here when the header could not be written; `Close` sets it to null otherwise, which keeps it
    // from being closed twice.
    ~Encoder() {
        sws_freeContext(scaler);
        if (output) {
            if (output->pb) avio_closep(&output->pb);
            avformat_free_context(output);
        }
    }

    // Keeps the first failure, since those that follow tend to be its consequences. It takes
    // `lock` itself, so it must not be called with the lock held.
    void Fail(const std::string& why, int code) {
        if (failed) return;
        failed = true;
        std::scoped_lock hold(lock);
        diskFull = code == AVERROR(ENOSPC);
        error = diskFull ? "the disk is full" : why + ": " + Describe(code);
    }

    // Sets up codecs, streams and reusable frames before it opens the file, so that a missing or
    // refused codec leaves nothing on the disk. The muxer's header comes last, because it needs
    // the finished stream parameters.
    bool Open(const std::string& path, const Format& format) {
        int result = avformat_alloc_output_context2(&output, nullptr, "mp4", path.c_str());
        if (result < 0) return Fail("no MP4 writer", result), false;

        const AVCodec* h264 = avcodec_find_encoder(AV_CODEC_ID_H264);
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!h264 || !aac) return Fail("no H.264 or AAC encoder", AVERROR_ENCODER_NOT_FOUND), false;

        // One tick of the video clock is one frame, so a picture's timestamp is simply its index:
        // at 30 frames a second the tick is 1/30 s.
        const AVRational frameTime = av_d2q(1.0 / format.frameRate, 1000);
        video.reset(avcodec_alloc_context3(h264));
        video->width = format.width;
        video->height = format.height;
        video->pix_fmt = AV_PIX_FMT_YUV420P;
        video->time_base = frameTime;
        video->framerate = av_inv_q(frameTime);
        video->bit_rate = format.videoBitrate;
        video->rc_max_rate = format.videoBitrate;
        // The rate control's buffer holds one second at the full bitrate.
        video->rc_buffer_size = format.videoBitrate;
        // Seconds become frames: 3 s at 30 frames a second give a keyframe at least every 90
        // frames. The lower bound of 1 covers very short intervals, which would round to 0.
        video->gop_size = std::max(1, static_cast<int>(std::lround(format.keyframeSeconds * format.frameRate)));
        video->max_b_frames = 0;
        // Two threads, so that the game keeps the rest of the machine.
        video->thread_count = 2;
        av_opt_set(video->priv_data, "preset", "veryfast", 0);
        // MP4 keeps the codec's parameter sets in the file's header and not in the stream. The
        // flag counts only if it is set before `avcodec_open2`.
        if (output->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((result = avcodec_open2(video.get(), h264, nullptr)) < 0) return Fail("H.264 refused", result), false;

        audio.reset(avcodec_alloc_context3(aac));
        audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        audio->sample_rate = format.sampleRate;
        av_channel_layout_default(&audio->ch_layout, format.channels);
        audio->bit_rate = 128'000;
        audio->time_base = {1, format.sampleRate};
        if (output->oformat->flags & AVFMT_GLOBALHEADER) audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((result = avcodec_open2(audio.get(), aac, nullptr)) < 0) return Fail("AAC refused", result), false;

        videoStream = avformat_new_stream(output, nullptr);
        audioStream = avformat_new_stream(output, nullptr);
        // Copied after the codecs were opened, since opening is what fills in their extradata.
        avcodec_parameters_from_context(videoStream->codecpar, video.get());
        avcodec_parameters_from_context(audioStream->codecpar, audio.get());
        videoStream->time_base = video->time_base;
        videoStream->avg_frame_rate = video->framerate;
        audioStream->time_base = audio->time_base;

        picture.reset(av_frame_alloc());
        picture->format = video->pix_fmt;
        picture->width = video->width;
        picture->height = video->height;
        sound.reset(av_frame_alloc());
        sound->format = audio->sample_fmt;
        sound->sample_rate = audio->sample_rate;
        // The encoder decides its frame size when it is opened, so this cannot move further up.
        sound->nb_samples = audio->frame_size;
        av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout);
        if (av_frame_get_buffer(picture.get(), 0) < 0 || av_frame_get_buffer(sound.get(), 0) < 0) {
            return Fail("no memory for a frame", AVERROR(ENOMEM)), false;
        }

        if ((result = avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) {
            return Fail("cannot open " + path, result), false;
        }
        if ((result = avformat_write_header(output, nullptr)) < 0) return Fail("cannot write", result), false;
        headerWritten = true;
        return true;
    }

    /// Sends one frame, or the end when null, and writes the packets that come of it.
    void Encode(AVCodecContext& codec, AVStream& stream, AVFrame* frame) {
        if (failed) return;
        // One frame in may give no packet or several, so the loop below takes packets until the
        // codec asks for more input or has reached its end.
        int result = avcodec_send_frame(&codec, frame);
        while (result >= 0) {
            result = avcodec_receive_packet(&codec, packet.get());
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return;
            if (result < 0) return Fail("cannot encode", result);
            // The muxer may have replaced the stream's time base when it wrote the header, so
            // timestamps are converted from the codec's ticks to the stream's.
            av_packet_rescale_ts(packet.get(), codec.time_base, stream.time_base);
            packet->stream_index = stream.index;
            // The muxer takes over the packet's data and leaves the packet blank, ready for the
            // next round. It also holds packets back as needed to interleave picture and sound by
            // time.
            if ((result = av_interleaved_write_frame(output, packet.get())) < 0) return Fail("cannot write", result);
        }
        if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_EOF) Fail("cannot encode", result);
    }

    void WriteFrame(FrameJob& job) {
        if (failed || job.grab.width <= 0 || job.grab.height <= 0) return;
        // The same scaler is reused while the size of the grabs stays the same and is rebuilt when
        // it changes.
        scaler = sws_getCachedContext(scaler, job.grab.width, job.grab.height, AV_PIX_FMT_RGBA, video->width,
                                      video->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        // The encoder may still hold a reference to the last picture's buffer; this gives the
        // frame a buffer of its own before it is painted over.
        if (!scaler || av_frame_make_writable(picture.get()) < 0) return Fail("cannot scale", AVERROR(EINVAL));
        // OpenGL gives the bottom row first: start at the top row and step backwards.
        const int stride = job.grab.width * 4;
        // For a grab of 1280 by 720 the stride is 5120 bytes, and the last row in memory, the top
        // of the picture, starts at 5120 * 719 = 3681280.
        const uint8_t* top = job.grab.rgba.data() + static_cast<ptrdiff_t>(stride) * (job.grab.height - 1);
        const int strides[] = {-stride};
        sws_scale(scaler, &top, strides, 0, job.grab.height, picture->data, picture->linesize);
        picture->pts = job.index;
        Graphics::RecycleGrab(std::move(job.grab));
        Encode(*video, *videoStream, picture.get());
    }

    // Places samples by count and uses the clock only to find gaps. At 48000 Hz, sound for second
    // 2.0 is expected at sample 96000; with 90000 written the gap of 6000 exceeds the tolerated
    // 4800, so 6000 silent samples per channel go in first. Smaller gaps, and sound ahead of the
    // clock, are joined on without a change, which avoids clicks from mere jitter.
    void WriteSound(SoundJob& job) {
        if (failed) return;
        const int channels = audio->ch_layout.nb_channels;
        // Whatever the clock says is missing is silence: a sound device that started late, or a long frame.
        const auto expected = static_cast<int64_t>(job.seconds * audio->sample_rate);
        constexpr double kToleratedGapSeconds = 0.1;
        if (expected - samplesWritten > kToleratedGapSeconds * audio->sample_rate) {
            const auto gap = static_cast<size_t>(expected - samplesWritten);
            pendingSamples.insert(pendingSamples.end(), gap * channels, 0.0f);
            samplesWritten += static_cast<int64_t>(gap);
        }
        pendingSamples.insert(pendingSamples.end(), job.samples.begin(), job.samples.end());
        samplesWritten += static_cast<int64_t>(job.samples.size() / channels);
        WriteWholeSoundFrames(false);
    }

    // Cuts the pending samples into frames of the encoder's size and spreads the interleaved
    // channels over separate planes. With frames of 1024 and stereo, 5000 pending floats make two
    // frames of 2048 and leave 904. When `last` is set, those 904 fill 452 samples of each channel
    // and the other 572 are silence.
    void WriteWholeSoundFrames(bool last) {
        const int channels = audio->ch_layout.nb_channels;
        const size_t frameSamples = static_cast<size_t>(audio->frame_size) * channels;
        size_t done = 0;
        while (!failed && (pendingSamples.size() - done >= frameSamples || (last && done < pendingSamples.size()))) {
            if (av_frame_make_writable(sound.get()) < 0) return Fail("cannot write sound", AVERROR(ENOMEM));
            const size_t count = std::min(frameSamples, pendingSamples.size() - done) / channels;
            for (int channel = 0; channel < channels; ++channel) {
                auto* plane = reinterpret_cast<float*>(sound->data[channel]);
                for (size_t i = 0; i < static_cast<size_t>(audio->frame_size); ++i) {
                    plane[i] = i < count ? pendingSamples[done + i * channels + channel] : 0.0f;
                }
            }
            // Counted in samples, as the audio time base is one sample long.
            sound->pts = soundPts;
            soundPts += audio->frame_size;
            done += count * channels;
            Encode(*audio, *audioStream, sound.get());
        }
        pendingSamples.erase(pendingSamples.begin(), pendingSamples.begin() + static_cast<ptrdiff_t>(done));
    }

    // The order matters: the padded rest of the sound goes in before the codecs are drained with
    // null, and the trailer follows the last packet. The file is closed after a failure too.
    void Close() {
        WriteWholeSoundFrames(true);
        Encode(*video, *videoStream, nullptr);
        Encode(*audio, *audioStream, nullptr);
        if (!failed) {
            if (const int result = av_write_trailer(output); result < 0) Fail("cannot finish", result);
        }
        if (!failed && output->pb) {
            // Writes are buffered: a full disk may show only when the rest goes out.
            avio_flush(output->pb);
            if (output->pb->error < 0) Fail("cannot write", output->pb->error);
        }
        if (output->pb) {
            if (const int result = avio_closep(&output->pb); result < 0) Fail("cannot close", result);
        }
    }

    void Run(const std::string& path, const Format& format) {
        // A game that may not wait has the machine first. Before the codecs start their threads, which take this
        // thread's niceness.
        if (!format.keepEveryFrame) setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kEncoderNiceness);
        // The result is not needed: after a failure the loop still takes jobs, and `WriteFrame`
        // and `WriteSound` return at once.
        Open(path, format);
        for (;;) {
            Job job;
            {
                std::unique_lock hold(lock);
                changed.wait(hold, [&] { return !jobs.empty(); });
                job = std::move(jobs.front());
                jobs.pop_front();
                if (std::holds_alternative<FrameJob>(job)) --queuedFrames;
            }
            // Wakes a commit that waits for room, outside the lock so that it can take it straight
            // away.
            changed.notify_all();
            if (auto* frame = std::get_if<FrameJob>(&job)) WriteFrame(*frame);
            if (auto* samples = std::get_if<SoundJob>(&job)) WriteSound(*samples);
            if (std::holds_alternative<EndJob>(job)) break;
        }
        if (headerWritten) Close();
        // Only a file of its own: the path may name a device.
        if (failed && headerWritten && std::filesystem::is_regular_file(path)) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
        // Set last, so whoever sees Done finds the file closed, and whoever sees Failed finds
        // `error` filled in.
        state = failed ? State::Failed : State::Done;
    }

    void Push(Job job) {
        {
            std::scoped_lock hold(lock);
            jobs.push_back(std::move(job));
        }
        changed.notify_all();
    }

    int64_t soundPts = 0;
};

MovieWriter::MovieWriter(std::string path, const Format& format)
    : path(std::move(path)), format(format), encoder(std::make_unique<Encoder>()) {
    av_log_set_level(AV_LOG_ERROR);  // The encoders' statistics are no news to the player.
    // Started in the body, when `path`, `format` and `encoder` exist. The thread reads them
    // through `this`, which stays valid because the writer cannot be copied or moved and its
    // destructor joins.
    encoder->thread = std::thread([this] { encoder->Run(this->path, this->format); });
}

// `Finish` does nothing if it was called before. The join has to come before `encoder` is
// destroyed, as the thread works on its members.
MovieWriter::~MovieWriter() {
    Finish();
    encoder->thread.join();
}

void MovieWriter::CommitFrame(FrameGrab&& frame, double seconds) {
    // The small addition makes up for rounding: a product of 20.9999999 counts as frame 21, not
    // 20.
    const auto index = static_cast<int64_t>(std::floor(seconds * format.frameRate + 1e-6));
    {
        std::unique_lock hold(encoder->lock);
        if (encoder->ended || index <= encoder->lastFrameIndex) return Graphics::RecycleGrab(std::move(frame));
        if (encoder->queuedFrames >= kMostQueuedFrames) {
            if (!format.keepEveryFrame) {
                // `lastFrameIndex` stays as it was, so a later grab for the same index may still
                // be taken.
                ++encoder->dropped;
                return Graphics::RecycleGrab(std::move(frame));
            }
            encoder->changed.wait(hold, [&] { return encoder->queuedFrames < kMostQueuedFrames; });
        }
        encoder->lastFrameIndex = index;
        ++encoder->queuedFrames;
        encoder->jobs.push_back(FrameJob{std::move(frame), index});
    }
    encoder->changed.notify_all();
}

void MovieWriter::CommitSamples(const float* samples, size_t frames, double seconds) {
    // Copied before the lock is taken, to hold it briefly. `frames` counts samples per channel:
    // 480 in stereo are 960 floats.
    std::vector<float> copy(samples, samples + frames * static_cast<size_t>(format.channels));
    {
        std::scoped_lock hold(encoder->lock);
        if (encoder->ended) return;
        encoder->jobs.push_back(SoundJob{std::move(copy), seconds});
    }
    encoder->changed.notify_all();
}

void MovieWriter::Finish() {
    {
        std::scoped_lock hold(encoder->lock);
        if (encoder->ended) return;
        encoder->ended = true;
        // Set before the end job is queued; the other way round, it could overwrite the final
        // state set by the encoding thread.
        encoder->state = State::Finishing;
    }
    // Outside the block above, since `Push` takes the same lock, which cannot be taken twice.
    encoder->Push(EndJob{});
}

MovieWriter::State MovieWriter::GetState() const { return encoder->state; }

std::string MovieWriter::Error() const {
    std::scoped_lock hold(encoder->lock);
    return encoder->error;
}

bool MovieWriter::IsDiskFull() const {
    std::scoped_lock hold(encoder->lock);
    return encoder->diskFull;
}

int MovieWriter::DroppedFrames() const { return encoder->dropped; }

}  // namespace roam
