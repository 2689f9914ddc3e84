#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace roam {

class Speaker;

/// The way out for every SoundSource. Until a device is opened the game is silent, and otherwise the same.
class Audio {
public:
    /// For a program that is to be heard. Finding no device is no error.
    static void OpenDevice();
    /// Sends the sound to a stereo WAV file instead, in step with game time, for listening to a scripted game. False
    /// if the file cannot be written.
    static bool Record(const std::string& wavFile);
    /// Null without a device.
    static Speaker* Output();

    /// Hears the game's sound as it is mixed, interleaved stereo floats at kMixRate, from the next step on, until it is
    /// set to null. Without a device the sound is mixed for the listener alone. Sources that play already start again
    /// where they are, so that they are heard too.
    using MixListener = std::function<void(const float* samples, size_t frames)>;
    static constexpr int kMixRate = 48000;
    static constexpr int kMixChannels = 2;
    static void ListenToMix(MixListener listener);
    /// Changes whenever sources have to start again on another speaker or mix.
    static int Serial();

    /// What the player switched off: the sources marked as music, or all the others. They go on playing, unheard.
    static void SetMuted(bool music, bool muted);
    static bool IsMuted(bool music);

    /// The engine calls these; a step is that many seconds long.
    static void Step(float seconds);
    static void SetPaused(bool paused);
    static void Stop();
};

}  // namespace roam
