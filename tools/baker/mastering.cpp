#include "baker/mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace roam::baker {
namespace {

constexpr double kWindowSeconds = 0.2;
constexpr double kLowCutHertz = 120;
constexpr float kHighestPeak = -3;   // Decibels; leaves room for sounds that overlap.
constexpr float kSilentVoice = -85;  // Decibels.
constexpr float kSilenceBelowPeak = -42;
constexpr double kFadeOutSeconds = 0.03;
constexpr double kFadeInSeconds = 0.003;  // Short enough to keep a knock's attack, long enough not to click.
// Silence before and after an effect, where the encoder's smearing of its first and last notes dies away.
constexpr double kQuietLeadSeconds = 0.006;
constexpr double kQuietTailSeconds = 0.025;
constexpr double kLowestHertz = 20;  // Below what any instrument plays; some samples of the font sit off zero.

// The ear hears a bell or a whistle as louder than a drum of the same level, so the loudness counts what lies above
// this more.
constexpr double kPresenceHertz = 1700;
constexpr double kPresenceDecibels = 4;

/// A second-order high shelf.
class Shelf {
public:
    Shelf(double hertz, double decibels) {
        const double a = std::pow(10, decibels / 40), w = 2 * std::numbers::pi * hertz / kSampleRate;
        const double cosine = std::cos(w), alpha = std::sin(w) / std::numbers::sqrt2, root = 2 * std::sqrt(a) * alpha;
        const double a0 = (a + 1) - (a - 1) * cosine + root;
        b0 = a * ((a + 1) + (a - 1) * cosine + root) / a0;
        b1 = -2 * a * ((a - 1) + (a + 1) * cosine) / a0;
        b2 = a * ((a + 1) + (a - 1) * cosine - root) / a0;
        a1 = 2 * ((a - 1) - (a + 1) * cosine) / a0;
        a2 = ((a + 1) - (a - 1) * cosine - root) / a0;
    }

    double operator()(double in) {
        const double out = b0 * in + b1 * in1 + b2 * in2 - a1 * out1 - a2 * out2;
        in2 = std::exchange(in1, in);
        out2 = std::exchange(out1, out);
        return out;
    }

private:
    double b0, b1, b2, a1, a2;
    double in1 = 0, in2 = 0, out1 = 0, out2 = 0;
};

float ToDecibels(double amplitude) { return static_cast<float>(20 * std::log10(std::max(amplitude, 1e-9))); }
float FromDecibels(float decibels) { return std::pow(10.0f, decibels / 20); }

void MixInto(Samples& mix, const Samples& voice, float gain) {
    mix.resize(std::max(mix.size(), voice.size()));
    for (size_t i = 0; i < voice.size(); ++i) mix[i] += voice[i] * gain;
}

/// Lays whatever rings on past the end over the beginning, as it sounds on every round after the first.
void FoldIntoLoop(Samples& samples, size_t length) {
    for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

/// Takes out what lies off zero or drifts slowly about it, which would only thump as a note starts and ends and use
/// up the room below full scale: two passes of a gentle low cut.
void RemoveOffset(Samples& samples) {
    const auto keep = static_cast<float>(std::exp(-2 * std::numbers::pi * kLowestHertz / kSampleRate));
    for (int pass = 0; pass < 2; ++pass) {
        float previous = 0, filtered = 0;
        for (float& sample : samples) {
            filtered = keep * filtered + sample - previous;
            previous = sample;
            sample = filtered;
        }
    }
}

/// Cuts the silence at either end. The first few inaudible samples before the sound are kept and faded in, so that
/// it does not begin with a step, and a few more of silence are put round it.
void TrimSilence(Samples& samples) {
    float floor = FromDecibels(Peak(samples) + kSilenceBelowPeak);
    auto audible = [floor](float sample) { return std::abs(sample) > floor; };
    samples.erase(std::find_if(samples.rbegin(), samples.rend(), audible).base(), samples.end());
    const auto first = static_cast<size_t>(std::ranges::find_if(samples, audible) - samples.begin());
    samples.erase(samples.begin(),
                  samples.begin() + static_cast<ptrdiff_t>(first - std::min(first, SampleCount(kFadeInSeconds))));
    const size_t fadeIn = std::min(SampleCount(kFadeInSeconds), samples.size() / 4);
    for (size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    const size_t fadeOut = std::min(SampleCount(kFadeOutSeconds), samples.size() / 4);
    for (size_t i = 0; i < fadeOut; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    samples.insert(samples.begin(), SampleCount(kQuietLeadSeconds), 0);
    samples.insert(samples.end(), SampleCount(kQuietTailSeconds), 0);
}

}  // namespace

float Loudness(const Samples& samples) {
    const double keep = std::exp(-2 * std::numbers::pi * kLowCutHertz / kSampleRate);
    const size_t window = SampleCount(kWindowSeconds);
    Shelf presence(kPresenceHertz, kPresenceDecibels);
    std::vector<double> energies(samples.size());
    double filtered = 0, previous = 0, sum = 0, most = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        filtered = keep * (filtered + samples[i] - previous);
        previous = samples[i];
        const double heard = presence(filtered);
        energies[i] = heard * heard;
        sum += energies[i] - (i >= window ? energies[i - window] : 0);
        most = std::max(most, sum);
    }
    return ToDecibels(std::sqrt(most / static_cast<double>(window)));
}

float Peak(const Samples& samples) {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return ToDecibels(peak);
}

Samples Master(const Score& score, Sampler& sampler) {
    Samples mix;
    for (const Voice& voice : score.voices) {
        Samples played = voice.instrument.IsSampled() ? sampler.Play(score, voice) : Generate(score, voice);
        RemoveOffset(played);
        float loudness = Loudness(played);
        if (loudness < kSilentVoice) throw ScoreError(voice.line, "this voice is silent: try another octave");
        MixInto(mix, played, voice.volume * FromDecibels(-loudness));
    }
    if (score.loops) {
        FoldIntoLoop(mix, SampleCount(score.Seconds(score.length)));
    } else {
        TrimSilence(mix);
    }
    float target = (score.loops ? kLoopLoudness : kEffectLoudness) + score.gain;
    float gain = FromDecibels(std::min(target - Loudness(mix), kHighestPeak - Peak(mix)));
    for (float& sample : mix) sample *= gain;
    return mix;
}

}  // namespace roam::baker
