/*
 * Decodes a movie with FFmpeg along two separate paths. Pictures are pulled: PaintAt decodes
 * forward on the caller's thread until it reaches the time asked for, then converts the picture
 * into a bitmap. Sound is pushed: a thread decodes and resamples the track into a SampleStream,
 * from which a StreamVoice plays. Each path opens the file for itself, so the two share no decoder
 * state and a movie without a usable sound track still shows its pictures.
 */
#include "platform/device/movie_player.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/sample_stream.h"
#include "platform/audio/stream_voice.h"
#include "platform/log.h"
#include "platform/render/art/picture.h"

namespace roam {

// The constructor may give up at any step and leaves `codec` null when it does, which is what
// IsOpen tests. Rewind, DecodeNext and Paint need an open decoder; the destructor copes with a
// half-built one, since FFmpeg's free functions accept null.
struct MoviePlayer::Decoder {
    AVFormatContext* input = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* scaler = nullptr;
    int stream = -1;
    int width;
    int height;
    double timeBase = 0;
    double shownAt = -1;  ///< Of the picture decoded last.
    bool ended = false;

    Decoder(const std::string& path, int width, int height) : width(width), height(height) {
        if (avformat_open_input(&input, path.c_str(), nullptr, nullptr) < 0) return;
        if (avformat_find_stream_info(input, nullptr) < 0) return;
        const AVCodec* found = nullptr;
        stream = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, &found, 0);
        if (stream < 0 || !found) return;
        codec = avcodec_alloc_context3(found);
        avcodec_parameters_to_context(codec, input->streams[stream]->codecpar);
        // Freeing also sets `codec` to null, so a codec that failed to open counts as not open.
        if (avcodec_open2(codec, found, nullptr) < 0) avcodec_free_context(&codec);
        timeBase = av_q2d(input->streams[stream]->time_base);
    }

    ~Decoder() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&input);
    }

    bool IsOpen() const { return codec != nullptr; }

    void Rewind() {
        av_seek_frame(input, stream, 0, AVSEEK_FLAG_BACKWARD);
        // Drops pictures held from before the seek. It also ends the draining begun at the end of
        // the file, without which the codec would go on reporting the end.
        avcodec_flush_buffers(codec);
        shownAt = -1;
        ended = false;
    }

    /// The next picture into `frame`; false at the end.
    bool DecodeNext() {
        // Asks for a picture first and feeds a packet only when the codec wants more (EAGAIN),
        // since one packet may give no picture or several. At the end of the file the null packet
        // starts draining; the held pictures come out one per call, and then the codec's end code
        // gives false.
        for (;;) {
            const int result = avcodec_receive_frame(codec, frame);
            if (result == 0) return true;
            if (result != AVERROR(EAGAIN)) return false;
            if (av_read_frame(input, packet) < 0) {
                avcodec_send_packet(codec, nullptr);  // Out with what it holds back.
                continue;
            }
            if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
    }

    void Paint(Bitmap& picture) {
        if (picture.width != width || picture.height != height) picture = Bitmap(width, height);
        // The context is kept from picture to picture and remade only when the size or pixel
        // format changes.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                      width, height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) return;
        // A bitmap's row 0 is the bottom one: write upwards from its last row.
        auto* bottom = reinterpret_cast<uint8_t*>(picture.pixels.data());
        // For 4 by 3 pixels a row is 16 bytes: writing starts at byte 32, and the stride of -16
        // leads on to bytes 16 and 0.
        uint8_t* rows[] = {bottom + static_cast<ptrdiff_t>(width) * 4 * (height - 1)};
        const int strides[] = {-width * 4};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, rows, strides);
    }
};

/// Decodes the sound track into a stream, resampled to the mix's rate and channels, on a thread that ends with it.
struct MoviePlayer::Sound {
    static constexpr size_t kAheadFrames = Audio::kMixRate / 2;

    std::shared_ptr<SampleStream> stream = std::make_shared<SampleStream>(kAheadFrames);
    StreamVoice voice{stream};
    // Declared last, so it starts once `stream` and `voice` exist and is joined before they are
    // destroyed.
    std::jthread thread;

    explicit Sound(const std::string& path) : thread([path, stream = stream] { Decode(path, *stream); }) {}

    ~Sound() {
        stream->Close();  // Lets a waiting write return, before the thread is joined.
    }

    // Runs on the sound's thread and owns all the FFmpeg objects it makes. Finish is reached even
    // when Open fails, so the stream is ended for a movie without sound too.
    static void Decode(const std::string& path, SampleStream& stream) {
        AVFormatContext* input = nullptr;
        AVCodecContext* codec = nullptr;
        SwrContext* resampler = nullptr;
        AVFrame* frame = av_frame_alloc();
        AVPacket* packet = av_packet_alloc();
        if (Open(path, input, codec, resampler)) {
            const int track = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
            std::vector<int16_t> samples;
            bool writing = true;
            auto drain = [&] {
                // Takes all frames that are ready, so the codec has room for the next packet. A
                // failed resample or a refused write clears `writing`, which also stops the
                // reading loop below.
                while (writing && avcodec_receive_frame(codec, frame) == 0) {
                    writing = Resample(resampler, frame, samples) && stream.Write(samples);
                }
            };
            while (writing && av_read_frame(input, packet) >= 0) {
                if (packet->stream_index == track && avcodec_send_packet(codec, packet) == 0) drain();
                av_packet_unref(packet);
            }
            avcodec_send_packet(codec, nullptr);  // Out with what it holds back.
            drain();
            if (writing && Resample(resampler, nullptr, samples)) stream.Write(samples);
        }
        stream.Finish();
        av_packet_free(&packet);
        av_frame_free(&frame);
        swr_free(&resampler);
        avcodec_free_context(&codec);
        avformat_close_input(&input);
    }

    // Hands its objects out by reference even when it fails, because Decode frees whatever was
    // made.
    static bool Open(const std::string& path, AVFormatContext*& input, AVCodecContext*& codec, SwrContext*& resampler) {
        if (avformat_open_input(&input, path.c_str(), nullptr, nullptr) < 0) return false;
        if (avformat_find_stream_info(input, nullptr) < 0) return false;
        const AVCodec* found = nullptr;
        const int track = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, &found, 0);
        if (track < 0 || !found) return false;
        codec = avcodec_alloc_context3(found);
        avcodec_parameters_to_context(codec, input->streams[track]->codecpar);
        if (avcodec_open2(codec, found, nullptr) < 0) return false;
        AVChannelLayout stereo;
        av_channel_layout_default(&stereo, SampleStream::kChannels);
        const bool made =
            swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, Audio::kMixRate, &codec->ch_layout,
                                codec->sample_fmt, codec->sample_rate, 0, nullptr) == 0 &&
            swr_init(resampler) == 0;
        av_channel_layout_uninit(&stereo);
        if (!made) Log::Warn("The movie's sound cannot be resampled: ", path);
        return made;
    }

    /// A decoded frame, or with none what the resampler holds back, into `samples`. False when it fails.
    static bool Resample(SwrContext* resampler, const AVFrame* frame, std::vector<int16_t>& samples) {
        const int inFrames = frame ? frame->nb_samples : 0;
        // An upper bound that counts what the resampler still holds. The buffer is sized to it,
        // then cut to what was really made: 1,000 frames of two channels are 2,000 values.
        const int room = swr_get_out_samples(resampler, inFrames);
        if (room < 0) return false;
        samples.resize(static_cast<size_t>(room) * SampleStream::kChannels);
        // AV_SAMPLE_FMT_S16 interleaves the channels, so one pointer serves them all.
        uint8_t* out[] = {reinterpret_cast<uint8_t*>(samples.data())};
        const int made = swr_convert(resampler, out, room,
                                     frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, inFrames);
        if (made < 0) return false;
        samples.resize(static_cast<size_t>(made) * SampleStream::kChannels);
        return true;
    }
};

MoviePlayer::MoviePlayer(const std::string& path, int width, int height)
    : decoder(std::make_unique<Decoder>(path, width, height)), path(path), sound(std::make_unique<Sound>(path)) {}

// Defined here because Decoder and Sound are complete types only in this file.
MoviePlayer::~MoviePlayer() = default;

void MoviePlayer::SetSoundPlaying(bool playing) { sound->voice.SetPlaying(playing); }

// Starts the track again by decoding the file anew. The new Sound is built before the old one is
// closed and joined, and an earlier SetSoundPlaying reached only the old voice.
void MoviePlayer::RewindSound() { sound = std::make_unique<Sound>(path); }

void MoviePlayer::UpdateSound() { sound->voice.Update(); }

std::optional<double> MoviePlayer::SoundSeconds() const { return sound->voice.HeardSeconds(); }

bool MoviePlayer::IsOpen() const { return decoder->IsOpen(); }

double MoviePlayer::Length() const {
    // FFmpeg counts the duration in units of 1/AV_TIME_BASE second, so 12,500,000 is 12.5 seconds.
    // An unknown duration is negative and gives 0.
    return decoder->input && decoder->input->duration > 0 ? decoder->input->duration / double(AV_TIME_BASE) : 0;
}

// False means that nothing new was decoded and `picture` is untouched, so a caller can keep what
// it has. A time before the last decoded picture starts the decoding over from the beginning.
bool MoviePlayer::PaintAt(double seconds, Bitmap& picture) {
    if (!IsOpen()) return false;
    if (seconds < decoder->shownAt) decoder->Rewind();
    bool decoded = false;
    // The picture shown is the last one that starts at or before the time.
    while (!decoder->ended && (decoder->shownAt < 0 || decoder->shownAt + 1e-6 < seconds)) {
        if (!decoder->DecodeNext()) {
            decoder->ended = true;
            break;
        }
        // With a time base of 1/12800, timestamp 512 is 0.04 seconds. The 1e-6 in the comparisons
        // absorbs rounding, so that asking for a picture's own time does not decode one further.
        decoder->shownAt = decoder->frame->best_effort_timestamp * decoder->timeBase;
        decoded = true;
        if (decoder->shownAt + 1e-6 >= seconds) break;
    }
    // Pictures passed over on the way are decoded, as later ones may build on them, but are not
    // scaled.
    if (decoded) decoder->Paint(picture);
    return decoded;
}

}  // namespace roam
