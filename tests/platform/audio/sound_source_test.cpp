/*
 * Plays sounds through SoundSource components and checks them at three depths: the playing state
 * as frames pass, the samples that the decoder yields, and the mix written to a file.
 * Audio::Record advances the mix with the engine's steps, while the one test with an output device
 * has to wait in real time. In both cases Audio::Stop comes before the file is measured.
 */
#include "platform/audio/sound_source.h"

#include <sndfile.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/audio/decoder.h"
#include "platform/audio/sound.h"
#include "platform/resources/content.h"
#include "platform/scene/time.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class SoundSourceTest : public EngineTest {
protected:
    /// Its sound is one second long.
    Ref<SoundSource> MakeSource(const std::string& fields = "") {
        // The extra fields are pasted in after the sound. Sources play on spawning unless the
        // fields say otherwise.
        return Spawn("{name: radio, SoundSource: {sound: fx/hum_loop, " + fields + "}}")->Find<SoundSource>();
    }
};

TEST_F(SoundSourceTest, PlaysForItsLengthOverItsPitchAlsoWhileTheGameStandsStill) {
    Ref<SoundSource> source = MakeSource("pitch: 2");
    Time::SetScale(0);
    // One second at pitch 2 lasts 30 frames, so it still plays after 29 and has ended by 33,
    // although the time scale is 0.
    Step(29);
    EXPECT_TRUE(source->IsPlaying());
    Step(4);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundSourceTest, LoopsAndStartsWhenEnabled) {
    Ref<SoundSource> source = MakeSource("loop: true, enabled: false");
    source->Play();
    // Playing a disabled source does nothing; enabling it is what starts the sound.
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    RunFor(1.25f);
    EXPECT_TRUE(source->IsPlaying());
    // 1.25 seconds into a one-second loop is 0.25 into its second round.
    EXPECT_NEAR(source->PlaybackTime(), 0.25f, 0.06);
    source->Play();
    EXPECT_EQ(source->PlaybackTime(), 0);
    source->SetSound({});
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundSourceTest, OneShotsOverlapAndEndWithTheirSource) {
    // With autoplay off, only the one-shots below can make this source play. They ignore its loop
    // setting, so the one-second hum is over by 1.1 seconds, and the missing sound must not
    // disturb the others.
    Ref<SoundSource> source = MakeSource("autoplay: false, loop: true");
    source->PlayOnce(source->GetSound());
    source->PlayOnce(Load<Sound>("fx/pop"));
    source->PlayOnce(Load<Sound>("fx/no_such_sound"));
    RunFor(0.9f);
    EXPECT_TRUE(source->IsPlaying());
    RunFor(0.2f);
    EXPECT_FALSE(source->IsPlaying());
    source->PlayOnce(source->GetSound());
    source->object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundSourceTest, ALoopIsDecodedWithoutAGap) {
    Decoder decoder(Load<Sound>("fx/hum_loop")->Bytes());
    const int length = decoder.SampleRate();
    // Two and a half rounds of the one-second clip, so that the second round is there in full for
    // the comparison at the end.
    std::vector<int16_t> samples(length * 5 / 2);
    ASSERT_EQ(decoder.Read(samples, true), samples.size());
    // Reads one sample past each index, so "to" must stay below the sample count.
    const auto steepest = [&](int from, int to) {
        int most = 0;
        for (int i = from; i < to; ++i) most = std::max(most, std::abs(samples[i + 1] - samples[i]));
        return most;
    };
    // The join lies at "length". The steps around it are measured against those inside the clip,
    // with 1000 samples left out at either end so that the join is not judged by its own
    // surroundings.
    EXPECT_LE(steepest(length - 100, length + 100), 2 * steepest(1000, length - 1000));
    EXPECT_TRUE(std::equal(&samples[0], &samples[length], &samples[length]));
}

TEST_F(SoundSourceTest, TheDeviceHearsAPanThatIsSetAfterPlaying) {
    const std::string recording = dataFolder.Path() + "/heard.wav", config = dataFolder.Path() + "/alsoft.conf";
    std::ofstream(config) << "channels=stereo\nsample-type=int16\n[wave]\nfile=" << recording << "\n";
    // OpenAL Soft takes its driver and settings from these variables, so they are set before the
    // device opens. Its wave driver writes to a file instead of a sound card.
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    Audio::OpenDevice();
    ASSERT_NE(Audio::Output(), nullptr);
    MakeSource()->pan = -1;
    Step();
    // The device mixes on its own clock, not with the engine's frames, so only real time fills the
    // file.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Audio::Stop();

    constexpr int kHeaderBytes = 68;
    std::ifstream file(recording, std::ios::binary);
    file.seekg(kHeaderBytes);
    int left = 0, right = 0;
    // Samples alternate left and right; the loop ends at the first frame that cannot be read
    // whole.
    for (int16_t frame[2]; file.read(reinterpret_cast<char*>(frame), sizeof frame);) {
        left = std::max<int>(left, frame[0]);
        right = std::max<int>(right, frame[1]);
    }
    EXPECT_GT(left, 1000);
    EXPECT_GT(left, 3 * right);
}

/// The loudest sample of a 16-bit stereo recording, and how many frames it holds.
std::pair<int, int64_t> MeasureRecording(const std::string& file) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> recording(sf_open(file.c_str(), SFM_READ, &info), sf_close);
    // No real recording has a peak of -1, since peaks are absolute values. A null handle is never
    // passed to sf_close.
    if (!recording || info.channels != 2) return {-1, 0};
    int loudest = 0;
    for (int16_t frame[2]; sf_readf_short(recording.get(), frame, 1) == 1;) {
        loudest = std::max({loudest, std::abs(frame[0]), std::abs(frame[1])});
    }
    return {loudest, info.frames};
}

TEST_F(SoundSourceTest, ARecordingHearsWhatPlaysInStepWithTheGame) {
    const std::string recording = dataFolder.Path() + "/mix.wav";
    ASSERT_TRUE(Audio::Record(recording));
    Step(30);
    Spawn("{name: toy, SoundSource: {sound: fx/pop}}");
    Step(30);
    Audio::Stop();
    const auto [loudest, frames] = MeasureRecording(recording);
    // 60 steps are one second, which is 48000 frames or 800 a step, however fast the test itself
    // runs.
    EXPECT_EQ(frames, 48000);
    EXPECT_GT(loudest, 3000);
    EXPECT_FALSE(Audio::Record(dataFolder.Path() + "/no/such/folder/mix.wav"));
}

// Ten things landing in one frame sound as one does, not ten times as loud.
TEST_F(SoundSourceTest, OneClipStartedManyTimesInAFramePlaysOnce) {
    std::vector<int> loudest;
    for (int sources : {1, 10}) {
        const std::string recording = dataFolder.Path() + "/mix" + std::to_string(sources) + ".wav";
        ASSERT_TRUE(Audio::Record(recording));
        // All are spawned before the first step, so they start in the same frame.
        for (int i = 0; i < sources; ++i) Spawn("{name: cup, SoundSource: {sound: fx/drop_soft, volume: 0.5}}");
        Step(30);
        Audio::Stop();
        loudest.push_back(MeasureRecording(recording).first);
    }
    // Without this, two silent recordings would count as equally loud.
    EXPECT_GT(loudest[0], 1000);
    EXPECT_NEAR(loudest[1], loudest[0], loudest[0] / 20);
}

// A sound's file is read when it is first played, and a file that has gone by then plays as silence.
TEST_F(SoundSourceTest, ASoundIsReadWhenFirstPlayed) {
    const std::optional<std::string> pop = Content::Read("sounds/fx/pop.ogg");
    ASSERT_TRUE(pop);
    AddContent("sounds/fx/kept.ogg", *pop);
    AddContent("sounds/fx/gone.ogg", *pop);
    const Asset<Sound> kept = Load<Sound>("fx/kept");
    const Asset<Sound> gone = Load<Sound>("fx/gone");
    ASSERT_TRUE(kept && gone);
    EXPECT_FLOAT_EQ(gone->Length(), kept->Length());
    // Bytes is first called after this removal, so only a sound that had read its file early would
    // still have the contents.
    std::filesystem::remove(contentFolder.Path() + "/sounds/fx/gone.ogg");
    Content::Rescan();
    EXPECT_EQ(*kept->Bytes(), *pop);
    EXPECT_EQ(*gone->Bytes(), "");

    ASSERT_TRUE(Audio::Record(dataFolder.Path() + "/mix.wav"));
    Spawn("{name: toy, SoundSource: {sound: fx/gone}}");
    Step(30);
    Audio::Stop();
    EXPECT_LT(MeasureRecording(dataFolder.Path() + "/mix.wav").first, 100);
}

}  // namespace
}  // namespace roam
