#pragma once

namespace roam {

class Speaker;

/// The way out for every SoundSource. Until a device is opened the game is silent, and otherwise the same.
class Audio {
public:
    /// For a program that is to be heard. Finding no device is no error.
    static void OpenDevice();
    /// Null without a device.
    static Speaker* Output();

    /// The engine calls these.
    static void Step();
    static void SetPaused(bool paused);
    static void Stop();
};

}  // namespace roam
