#pragma once

#include <memory>
#include <string>
#include <vector>

#include "baker/score.h"

namespace roam::baker {

constexpr int kSampleRate = 32000;

/// Mono samples, full scale at 1.
using Samples = std::vector<float>;

inline size_t SampleCount(double seconds) { return static_cast<size_t>(seconds * kSampleRate + 0.5); }

/// The key that a note sounds `seconds` after its start, with glide and vibrato.
float KeyAt(const Voice& voice, const Note& note, float seconds, float duration);

/// The level of a note of this shape when `progress` (0 to 1) of it has passed.
float LevelAt(Shape shape, float progress);

/// Plays a voice of one of the plain generators.
Samples Generate(const Score& score, const Voice& voice);

/// Plays General MIDI voices from a sound font.
class Sampler {
public:
    /// Throws std::runtime_error if the font cannot be read.
    explicit Sampler(const std::string& soundFont);
    ~Sampler();

    /// The voice, up to where its last note has died away.
    Samples Play(const Score& score, const Voice& voice);

private:
    struct Synth;
    std::unique_ptr<Synth> synth;
};

}  // namespace roam::baker
