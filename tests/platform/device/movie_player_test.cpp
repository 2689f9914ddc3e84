/*
 * Checks that a movie's sound reaches the game's mix at the right time, and that the stream of
 * samples handles a late writer and a departed reader. The player test first writes a one second
 * movie with a steady tone, then steps player and mix together and counts how many hundredths of a
 * second were loud. The stream tests use small buffers of their own, without a movie or the mix.
 */
#include "platform/device/movie_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/sample_stream.h"
#include "platform/device/movie_writer.h"
#include "platform/render/art/picture.h"

namespace roam {
namespace {

using namespace std::chrono_literals;

constexpr double kStep = 1.0 / 30;
constexpr int kStepFrames = Audio::kMixRate / 30;

/// A second of grey pictures over a loud tone.
std::string WriteToneMovie() {
    const std::string path = testing::TempDir() + "tone.mp4";
    MovieWriter writer(path, {.width = 320, .height = 180, .keepEveryFrame = true});
    // Two floats per frame, left and right side by side.
    std::vector<float> tone(static_cast<size_t>(kStepFrames) * 2);
    for (int frame = 0; frame < 30; ++frame) {
        for (int i = 0; i < kStepFrames; ++i) {
            // Time runs on from the movie's start, so the tone has no break where one step meets
            // the next.
            const double t = (frame * kStepFrames + i) / double(Audio::kMixRate);
            tone[2 * i] = tone[2 * i + 1] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440 * t));
        }
        writer.CommitSamples(tone.data(), kStepFrames, frame * kStep);
        writer.CommitFrame({320, 180, std::vector<uint8_t>(320 * 180 * 4, 128)}, frame * kStep);
    }
    writer.Finish();
    // Finish returns while the writer may still be at work, so wait up to ten seconds for the file
    // to be complete.
    for (int i = 0; i < 1000 && writer.GetState() == MovieWriter::State::Finishing; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(writer.GetState(), MovieWriter::State::Done) << writer.Error();
    return path;
}

/// Hears the mix, a step of the game at a time.
class MixEar {
public:
    MixEar() {
        Audio::ListenToMix(
            [this](const float* samples, size_t frames) { heard.insert(heard.end(), samples, samples + frames * 2); });
    }
    // The listener holds a pointer to this object, so it must be gone before `heard` is.
    ~MixEar() { Audio::ListenToMix(nullptr); }

    /// Ten-millisecond stretches of the steps that were loud. The mix waits for the decoder, as a mix for nobody but
    /// a listener does.
    int LoudStretches(MoviePlayer& player, int steps) {
        heard.clear();
        for (int step = 0; step < steps; ++step) {
            player.UpdateSound();
            Audio::Step(static_cast<float>(kStep));
        }
        // A hundredth of a second, times two for the channels. A shorter rest at the end is not
        // counted.
        constexpr size_t kStretch = Audio::kMixRate / 100 * 2;
        int loud = 0;
        for (size_t start = 0; start + kStretch <= heard.size(); start += kStretch) {
            double power = 0;
            for (size_t i = start; i < start + kStretch; ++i) power += heard[i] * heard[i];
            // The tone's peak of 0.5 gives a root mean square of about 0.35, well over the limit.
            loud += std::sqrt(power / kStretch) > 0.1;
        }
        return loud;
    }

private:
    std::vector<float> heard;
};

TEST(MoviePlayer, PlaysItsSoundThroughTheMixAndHoldsItWhilePaused) {
    const std::string path = WriteToneMovie();
    MixEar ear;
    ASSERT_NE(Audio::Output(), nullptr);
    MoviePlayer player(path, 64, 36);
    ASSERT_TRUE(player.IsOpen());
    EXPECT_EQ(ear.LoudStretches(player, 5), 0) << "before it is played";
    player.SetSoundPlaying(true);
    const int first = ear.LoudStretches(player, 12);
    // Twelve steps last 0.4 seconds, or 40 stretches; a few may be missing at the start.
    EXPECT_GE(first, 35);
    ASSERT_TRUE(player.SoundSeconds());
    EXPECT_NEAR(*player.SoundSeconds(), 12 * kStep, 0.01) << "the pictures' clock";
    player.SetSoundPlaying(false);
    EXPECT_LE(ear.LoudStretches(player, 10), 1) << "while paused: the mix runs a moment behind";
    EXPECT_NEAR(*player.SoundSeconds(), 12 * kStep, 0.01) << "held while paused";
    player.SetSoundPlaying(true);
    // The whole second is heard, none of it lost to the pause nor played twice.
    EXPECT_NEAR(first + ear.LoudStretches(player, 30), 100, 2);
    EXPECT_EQ(ear.LoudStretches(player, 5), 0) << "after its end";

    player.RewindSound();
    player.SetSoundPlaying(true);
    // Forty steps outlast the one second movie, so about 100 and not 133 also shows that it stops
    // at its end.
    EXPECT_NEAR(ear.LoudStretches(player, 40), 100, 2) << "played again";
}

TEST(SampleStream, KeepsTimeWithTheReaderWhenTheWriterIsLate) {
    SampleStream stream(8);
    // Filled with 7 so that the zeros below must have come from Read.
    std::vector<int16_t> read(4, 7);
    EXPECT_EQ(stream.Read(read), 4u);
    EXPECT_EQ(read, std::vector<int16_t>(4, 0));
    const std::vector<int16_t> written{1, 2, 3, 4, 5, 6, 7, 8};
    // The reader has already been given silence for the first four samples, so 1 to 4 are dropped
    // as too late.
    ASSERT_TRUE(stream.Write(written));
    // Four samples remain, counted as two stereo frames.
    EXPECT_EQ(stream.Buffered(), 2u);
    stream.Finish();
    EXPECT_EQ(stream.Read(read), 4u);
    EXPECT_EQ(read, (std::vector<int16_t>{5, 6, 7, 8}));
    // Once finished and emptied, the stream gives nothing, where before it filled the gap with
    // silence.
    EXPECT_EQ(stream.Read(read), 0u);
    EXPECT_TRUE(stream.Ended());
}

TEST(SampleStream, AWriteThatWaitsForRoomReturnsWhenTheReaderGoes) {
    SampleStream stream(1);
    auto writing = std::async(std::launch::async, [&] { return stream.Write(std::vector<int16_t>(6, 1)); });
    // Six samples are more than the stream has room for and nobody reads, so the write is still
    // waiting.
    EXPECT_EQ(writing.wait_for(50ms), std::future_status::timeout);
    stream.Close();
    EXPECT_FALSE(writing.get());
}

}  // namespace
}  // namespace roam
