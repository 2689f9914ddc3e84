#pragma once

#include "platform/audio/sound.h"
#include "platform/scene/component.h"

namespace roam {

/// Plays a sound of its own, and any number of one-shots over it. Switching it off ends them all, and while it is off
/// nothing starts. What is playing, and how far, follows unscaled game time, with or without a sound device.
class SoundSource : public Component {
public:
    static void Describe(Type<SoundSource>& type);

    /// These four also act on whatever is playing already.
    float volume = 1;  ///< 0..1
    float pitch = 1;   ///< A factor on speed and frequency.
    float pan = 0;     ///< -1 is left, 1 right.
    bool muted = false;
    /// It answers to the music switch of the settings, not to the sound switch.
    bool music = false;

    bool loop = false;
    /// Whether its own sound starts each time that the source is switched on.
    bool autoplay = true;

    const Asset<Sound>& GetSound() const { return own.sound; }
    /// Another sound, or none, stops the one that was playing.
    void SetSound(Asset<Sound> sound);

    /// Starts its own sound afresh.
    void Play();
    /// Plays a sound once, over whatever else is playing. An empty one is passed over.
    void PlayOnce(const Asset<Sound>& sound, float volumeScale = 1);
    /// Ends its own sound and the one-shots.
    void Stop();
    /// Holds its own sound where it is, to go on from there on `UnPause`, which does nothing to a sound not paused.
    void Pause();
    void UnPause();
    bool IsPaused() const { return state == State::Paused; }

    /// Whether its own sound or a one-shot is playing.
    bool IsPlaying() const { return state == State::Playing || !oneShots.empty(); }
    /// Seconds into its own sound; back at 0 once that has ended.
    float PlaybackTime() const { return static_cast<float>(own.time); }
    /// Goes on with its own sound from so many seconds into it.
    void Seek(float seconds);

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };

    struct Playback {
        Asset<Sound> sound;
        float volumeScale = 1;
        double time = 0;
        bool loops = false;
        bool begun = false;  ///< It begins late in the frame, with the levels that the frame has left.
        int channel = 0;     ///< On the speaker, if there is one.
        int serial = 0;      ///< Of the speaker that it was started on.
    };

    void StopOwn();
    /// False when it has reached its end.
    bool Advance(Playback& playback) const;
    void Voice(Playback& playback) const;
    static void Silence(Playback& playback);

    State state = State::Stopped;
    Playback own;
    std::vector<Playback> oneShots;
};

}  // namespace roam
