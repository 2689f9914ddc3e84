/*
 * Keeps the time of its sounds itself and lets the speaker follow. Play, Pause and Seek change the
 * state or the time and at most silence a channel; Update then moves the time on and drops what
 * has ended, and LateUpdate starts or adjusts channels through Voice. A Playback with `begun`
 * unset is started at its own time by the next Voice, which is how resuming and seeking work.
 */
#include "platform/audio/sound_source.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/audio/speaker.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

// Keeps the pitch above zero, so that time moves on. NaN fails the comparison and gives the lowest
// pitch too.
float PlayablePitch(float pitch) {
    constexpr float kLowest = 0.05f, kHighest = 8;
    return pitch > kLowest ? std::min(pitch, kHighest) : kLowest;
}

}  // namespace

ROAM_COMPONENT(SoundSource);

void SoundSource::Describe(Type<SoundSource>& type) {
    type.Order(kPlatformOrder);
    type.Property("sound", &SoundSource::GetSound, &SoundSource::SetSound);
    type.Field("volume", &SoundSource::volume);
    type.Field("pitch", &SoundSource::pitch);
    type.Field("pan", &SoundSource::pan);
    type.Field("muted", &SoundSource::muted);
    type.Field("music", &SoundSource::music);
    type.Field("loop", &SoundSource::loop);
    type.Field("autoplay", &SoundSource::autoplay);
    type.Property("playing", &SoundSource::IsPlaying);
    type.Property("time", &SoundSource::PlaybackTime);
    type.Method("Play", &SoundSource::Play);
    type.Method("Stop", &SoundSource::Stop);
    type.Property("paused", &SoundSource::IsPaused);
}

void SoundSource::SetSound(Asset<Sound> sound) {
    if (sound == own.sound) return;
    StopOwn();
    own.sound = std::move(sound);
}

void SoundSource::Play() {
    if (!own.sound || !IsActiveAndEnabled()) return;
    if (state != State::Stopped) StopOwn();
    state = State::Playing;
}

void SoundSource::PlayOnce(const Asset<Sound>& sound, float volumeScale) {
    if (sound && IsActiveAndEnabled()) oneShots.push_back({sound, volumeScale});
}

void SoundSource::Stop() {
    StopOwn();
    for (Playback& oneShot : oneShots) Silence(oneShot);
    oneShots.clear();
}

void SoundSource::Seek(float seconds) {
    if (!own.sound) return;
    // The speaker takes it up again from there late in the frame.
    if (own.begun) Silence(own);
    own.time = std::clamp<double>(seconds, 0, own.sound->Length());
}

void SoundSource::Pause() {
    if (state != State::Playing) return;
    // The channel is given up, not held. The time stays, and the first LateUpdate after UnPause
    // starts a new channel from there.
    Silence(own);
    state = State::Paused;
}

void SoundSource::UnPause() {
    if (state == State::Paused) state = State::Playing;
}

void SoundSource::OnEnable() {
    if (autoplay) Play();
}

// What has ended is not stopped on the speaker, which runs a little behind and would lose the end of a short sound.
void SoundSource::Update() {
    if (state == State::Playing && !Advance(own)) {
        // Forgets the channel without stopping it and puts the time back to 0; only the sound is
        // kept.
        own = {own.sound};
        state = State::Stopped;
    }
    for (auto oneShot = oneShots.begin(); oneShot != oneShots.end();) {
        oneShot = Advance(*oneShot) ? oneShot + 1 : oneShots.erase(oneShot);
    }
}

void SoundSource::LateUpdate() {
    if (own.loops != loop) Silence(own);  // The speaker has decoded ahead, for the other case.
    own.loops = loop;
    if (state == State::Playing) Voice(own);
    for (Playback& oneShot : oneShots) Voice(oneShot);
}

void SoundSource::OnDisable() { Stop(); }

void SoundSource::StopOwn() {
    Silence(own);
    own.time = 0;
    state = State::Stopped;
}

bool SoundSource::Advance(Playback& playback) const {
    // Time stands still until Voice has started it, so that the beginning is not skipped.
    if (!playback.begun) return true;
    playback.time += Time::UnscaledDelta() * PlayablePitch(pitch);
    // A clip of 2 s that stands at 1.9 s and moves on by 0.2 s wraps to 0.1 s, and so does not
    // end.
    if (playback.loops) playback.time = std::fmod(playback.time, playback.sound->Length());
    return playback.time < playback.sound->Length();
}

void SoundSource::Voice(Playback& playback) const {
    Speaker* speaker = Audio::Output();
    // On a speaker that came later it goes on from where it is.
    if (playback.begun && playback.serial != Audio::Serial()) {
        if (speaker) speaker->Stop(playback.channel);
        playback.channel = Speaker::kNoChannel;
        playback.begun = false;
    }
    const bool begins = !playback.begun;
    // Set even without a speaker, so that Advance keeps the time in a silent game as well.
    playback.begun = true;
    playback.serial = Audio::Serial();
    if (!speaker) return;
    // A muted sound keeps its channel at volume 0, and so is in the right place when it is heard
    // again.
    const Speaker::Levels levels{muted || Audio::IsMuted(music) ? 0 : Clamp01(volume * playback.volumeScale),
                                 PlayablePitch(pitch), Clamp(pan, -1, 1)};
    if (begins) {
        // The speaker may decline and give kNoChannel; the playback then runs its time all the
        // same, unheard.
        playback.channel = speaker->Play(playback.sound->Bytes(), playback.time, playback.loops, levels);
    } else {
        speaker->Adjust(playback.channel, levels);
    }
}

// Leaves the time alone, so that a later Voice can go on from it; StopOwn is what resets it.
void SoundSource::Silence(Playback& playback) {
    if (Speaker* speaker = Audio::Output()) speaker->Stop(playback.channel);
    playback.channel = Speaker::kNoChannel;
    playback.begun = false;
}

}  // namespace roam
