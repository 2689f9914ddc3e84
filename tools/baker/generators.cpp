/*
 * Synthesises the voices that use no sampled instrument. Generate gives each note a fresh
 * Oscillator and draws one sample at a time from it, passing in the frequency worked out by KeyAt
 * and Hertz and how far the note has come. LevelAt and a short ramp at either end then set the
 * level, and the result is added to the output. Phase and filter state live in the oscillator, so
 * its samples must be drawn in order.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "baker/performance.h"

namespace roam::baker {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRate = kSampleRate;
constexpr float kEdgeSeconds = 0.004f;  // Notes start and stop over this long, or they would click.

// Key 69 gives 440 Hz and 12 keys more double it, so 81 gives 880. Fractions work too, as glides
// and wobble need.
float Hertz(float key) { return 440 * std::exp2((key - 69) / 12); }

/// A state-variable filter, which stays stable while its frequency moves.
class Filter {
public:
    void Feed(float input, float hertz, float sharpness) {
        // The tangent runs off to infinity at half the sample rate, so the frequency is held below
        // that.
        float g = std::tan(kPi * std::min(hertz / kRate, 0.45f));
        band = (first + g * (input - second)) / (1 + g * (g + 1 / sharpness));
        low = second + g * band;
        first = 2 * band - first;
        second = 2 * low - second;
    }
    float band = 0, low = 0;

private:
    float first = 0, second = 0;
};

/// The waveform of one note.
class Oscillator {
public:
    Oscillator(Instrument::Kind kind, unsigned seed) : kind(kind), random(seed) {}

    float Next(float hertz, float progress) {
        phase += hertz / kRate;
        phase -= std::floor(phase);
        switch (kind) {
            case Instrument::Kind::Noise: return Noise(hertz);
            case Instrument::Kind::Buzz: return Buzz(hertz);
            case Instrument::Kind::Throat: return Throat(hertz, progress);
            default: return std::sin(2 * kPi * phase);
        }
    }

private:
    float White() { return static_cast<float>(random() % 2001) / 1000 - 1; }

    /// A sawtooth whose jump is rounded off against aliasing.
    float Saw(float hertz) const {
        // Within one sample's step of the jump, a curve bends both sides towards 0, where they
        // meet. With a width of 0.01, phase 0.005 gives 0.01 - 1 + 0.25 = -0.74 instead of -0.99.
        float width = hertz / kRate;
        float after = std::max(0.0f, 1 - phase / width);
        float before = std::max(0.0f, 1 - (1 - phase) / width);
        return 2 * phase - 1 + after * after - before * before;
    }

    float Noise(float hertz) {
        first.Feed(White(), hertz, 1.5f);
        second.Feed(first.band, hertz * 2, 0.7f);
        return second.low * std::sqrt(1000 / hertz);  // A higher band is wider: this keeps the power even.
    }

    float Buzz(float hertz) {
        first.Feed(Saw(hertz), hertz * 6 + 400, 1);
        return first.low;
    }

    /// A mouth that opens and closes over the note, as in "wow". A higher voice has a smaller mouth.
    float Throat(float hertz, float progress) {
        // The power moves the widest opening forward, to about 37% of the note.
        float open = std::sin(kPi * std::pow(progress, 0.7f));
        float size = std::pow(hertz / 220, 0.35f);
        float source = Saw(hertz) + 0.12f * White();
        first.Feed(source, (380 + 480 * open) * size, 4);
        second.Feed(source, (1900 - 1000 * progress) * size, 6);
        return (first.band + 0.6f * second.band) / 4;
    }

    Instrument::Kind kind;
    std::mt19937 random;
    float phase = 0;
    Filter first, second;
};

}  // namespace

float KeyAt(const Voice& voice, const Note& note, float seconds, float duration) {
    // A note needs at least one key. With keys 60, 64 and 67, three quarters of the way gives
    // place 1.5, so halfway from 64 to 67: 65.5. At the very end there is no next key, hence the
    // min below.
    size_t last = note.keys.size() - 1;
    float place = std::min(seconds / duration, 1.0f) * static_cast<float>(last);
    size_t from = static_cast<size_t>(place);
    float key = std::lerp(note.keys[from], note.keys[std::min(from + 1, last)], place - static_cast<float>(from));
    return key + voice.wobble * std::sin(2 * kPi * voice.wobbleRate * seconds);
}

float LevelAt(Shape shape, float progress) {
    switch (shape) {
        case Shape::Fade: return (1 - progress) * std::exp(-2.5f * progress);
        case Shape::Swell: return std::max(0.0f, std::sin(kPi * progress));
        case Shape::Rise: return progress * progress;
        default: return 1;
    }
}

Samples Generate(const Score& score, const Voice& voice) {
    Samples out;
    unsigned seed = 0;
    for (const Note& note : voice.notes) {
        // A new seed for each note keeps noises from repeating exactly, yet every run gives the
        // same samples.
        Oscillator oscillator(voice.instrument.kind, ++seed);
        auto duration = static_cast<float>(score.Seconds(note.length));
        size_t start = SampleCount(score.Seconds(note.start));
        size_t count = SampleCount(duration + kEdgeSeconds);
        out.resize(std::max(out.size(), start + count));
        for (size_t i = 0; i < count; ++i) {
            float seconds = static_cast<float>(i) / kRate;
            float progress = std::min(seconds / duration, 1.0f);
            // The closing ramp lies after the duration. A note of 0.5 s is at half level at 0.002
            // s and again at 0.502 s.
            float edge = std::clamp(std::min(seconds, duration + kEdgeSeconds - seconds) / kEdgeSeconds, 0.0f, 1.0f);
            float wave = oscillator.Next(Hertz(KeyAt(voice, note, seconds, duration)), progress);
            out[start + i] += wave * edge * LevelAt(voice.shape, progress) * note.strength;
        }
    }
    return out;
}

}  // namespace roam::baker
