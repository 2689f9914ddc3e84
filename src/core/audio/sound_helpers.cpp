/*
 * Holds small components that act on sound sources from within a scene, mostly by checking a flag,
 * a timer or the source once a frame.
 */
#include "core/audio/sound_helpers.h"

#include "platform/audio/sound_source.h"
#include "platform/math/random.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(AudioItem);

void AudioItem::Start() { audioSource = object->Find<SoundSource>(); }

void AudioItem::Update() {
    // The clip must be started before the first Update, as AudioSystem::PlayCustomSound does right
    // after creating its item; a silent item is removed at once.
    if (!audioSource->IsPlaying()) object->Destroy();
}

ROAM_COMPONENT(AudioSourceSwitch);

void AudioSourceSwitch::Describe(Type<AudioSourceSwitch>& type) {
    type.Field("linkedAudioSource", &AudioSourceSwitch::linkedAudioSource);
    type.Field("trigger_on", &AudioSourceSwitch::trigger_on);
    type.Field("trigger_off", &AudioSourceSwitch::trigger_off);
    type.Field("AudioSwitch", &AudioSourceSwitch::AudioSwitch);
}

void AudioSourceSwitch::Update() {
    // Taking a flag also lowers it, so each raising acts once.
    if (std::exchange(trigger_on, false)) AudioSwitch = true;
    if (std::exchange(trigger_off, false)) AudioSwitch = false;
    // Applied every frame, so it overrides a change made to the source elsewhere.
    if (linkedAudioSource) linkedAudioSource->SetEnabled(AudioSwitch);
}

ROAM_COMPONENT(SoundEmitter);

void SoundEmitter::Describe(Type<SoundEmitter>& type) {
    type.Field("sounds", &SoundEmitter::sounds);
    type.Field("waitMin", &SoundEmitter::waitMin);
    type.Field("waitMax", &SoundEmitter::waitMax);
}

void SoundEmitter::Start() { timer = Random::Real(waitMin, waitMax); }

void SoundEmitter::Update() {
    timer -= Time::Delta();
    if (timer >= 0) return;
    // The next wait is drawn even when there are no sounds; time past zero is not carried over.
    timer = Random::Real(waitMin, waitMax);
    if (!sounds.empty()) object->Find<SoundSource>()->PlayOnce(Random::Pick(sounds));
}

ROAM_COMPONENT(AudioCollider);

void AudioCollider::Describe(Type<AudioCollider>& table) { table.Field("soundType", &AudioCollider::soundType); }

}  // namespace roam
