#include <cmath>
#include <sstream>

#include "platform/audio/decoder.h"
#include "platform/resources/content.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using BakedClipsTest = EngineTest;

/// What the baker's list beside the clip says.
bool Loops(const std::string& file) {
    const size_t slash = file.rfind('/');
    const std::string name = file.substr(slash + 1, file.size() - slash - 1 - 4);
    std::istringstream levels(Content::Read(file.substr(0, slash) + "/levels.txt").value());
    for (std::string line; std::getline(levels, line);) {
        if (line.starts_with(name + " ")) return line.ends_with(" loop");
    }
    ADD_FAILURE() << file << " is not in its levels.txt";
    return false;
}

/// One clip, decoded whole, full scale at 1.
struct Clip {
    std::string file;
    int sampleRate = 0;
    bool loops = false;
    std::vector<float> samples;

    static Clip Decode(const std::string& file) {
        Decoder decoder(std::make_shared<const std::string>(Content::Read(file).value()));
        std::vector<int16_t> raw(static_cast<size_t>(decoder.Seconds() * static_cast<float>(decoder.SampleRate())) + 1);
        raw.resize(decoder.Read(raw, false));
        Clip clip{file, decoder.SampleRate(), Loops(file)};
        for (int16_t sample : raw) clip.samples.push_back(static_cast<float>(sample) / 32768);
        return clip;
    }

    size_t Samples(double seconds) const { return static_cast<size_t>(seconds * sampleRate); }

    float Peak() const {
        float peak = 0;
        for (float sample : samples) peak = std::max(peak, std::abs(sample));
        return peak;
    }

    double Mean() const {
        double sum = 0;
        for (float sample : samples) sum += sample;
        return sum / static_cast<double>(samples.size());
    }

    /// Seconds until the sound first comes within 40 dB of its peak.
    double Onset() const {
        const float floor = Peak() * 0.01f;
        size_t i = 0;
        while (i < samples.size() && std::abs(samples[i]) < floor) ++i;
        return static_cast<double>(i) / sampleRate;
    }

    /// The largest step from one sample to the next, over [from, to).
    float Steepest(size_t from, size_t to) const {
        float most = 0;
        for (size_t i = from + 1; i < to; ++i) most = std::max(most, std::abs(samples[i] - samples[i - 1]));
        return most;
    }

    /// The step from the last sample round to the first, as a loop plays it.
    float Seam() const { return std::abs(samples.front() - samples.back()); }
};

std::vector<Clip> AllClips() {
    std::vector<Clip> clips;
    for (const std::string& file : Content::List("sounds", ".ogg")) clips.push_back(Clip::Decode(file));
    return clips;
}

float Decibels(double amplitude) { return static_cast<float>(20 * std::log10(std::max(amplitude, 1e-9))); }

// Sounds overlap each other and the music, so each leaves room; and a sample encoder overshoots a little.
TEST_F(BakedClipsTest, NoClipComesNearClippingOrSitsOffCentre) {
    for (const Clip& clip : AllClips()) {
        EXPECT_LT(Decibels(clip.Peak()), -1.5f) << clip.file;
        EXPECT_LT(std::abs(clip.Mean()), 0.004) << clip.file;
    }
}

// A clip that begins or ends away from zero clicks; one with a pause before its sound feels late under a finger.
TEST_F(BakedClipsTest, EffectsStartAtOnceAndBeginAndEndWithoutAClick) {
    for (const Clip& clip : AllClips()) {
        if (clip.loops) continue;
        EXPECT_LT(clip.Onset(), 0.02) << clip.file;
        EXPECT_LT(Decibels(std::abs(clip.samples.front())), -45) << clip.file;
        EXPECT_LT(Decibels(std::abs(clip.samples.back())), -45) << clip.file;
    }
}

TEST_F(BakedClipsTest, LoopsJoinWithoutAClick) {
    for (const Clip& clip : AllClips()) {
        if (!clip.loops) continue;
        const size_t near = clip.Samples(0.05);
        const float around =
            std::max(clip.Steepest(0, near), clip.Steepest(clip.samples.size() - near, clip.samples.size()));
        EXPECT_LE(clip.Seam(), 1.5f * around + 0.002f) << clip.file;
    }
}

}  // namespace
}  // namespace roam
