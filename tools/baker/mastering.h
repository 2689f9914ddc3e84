#pragma once

#include "baker/performance.h"

namespace roam::baker {

/// Loudness, in decibels of full scale, that every effect is brought to.
constexpr float kEffectLoudness = -20;
/// The same for loops, which lie under the effects.
constexpr float kLoopLoudness = -26;

/// Plays and mixes a score into a finished clip: an effect is trimmed, a loop is exactly as long as its beats.
/// Throws ScoreError for a voice that makes no sound.
Samples Master(const Score& score, Sampler& sampler);

/// Decibels of the loudest fifth of a second, weighted roughly as the ear hears it from a small speaker: lows count
/// less, and what lies above the middle of a piano a little more.
float Loudness(const Samples& samples);

/// Decibels of the largest sample.
float Peak(const Samples& samples);

}  // namespace roam::baker
