/*
 * Plays sounds by turning an enum value or a number into a place in one of the instance's lists
 * and handing that clip to a source. Interface, minigame and external sounds share the source on
 * the system's own object, while music and ambience each have another. The static calls look the
 * instance up afresh, and Update adds random ambient sounds in one particular scene.
 */
#include "core/audio/audio_system.h"

#include "platform/audio/sound_source.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr std::string_view kSceneWithAmbience = "test_03";
constexpr int kShortestAmbientWait = 10;  // Seconds.
constexpr int kLongestAmbientWait = 29;
constexpr float kAmbientPan = 0.6f;
constexpr float kSoftestAmbient = 0.5f;
constexpr float kAmbientDetune = 0.05f;

}  // namespace

ROAM_COMPONENT(AudioSystem);

void AudioSystem::Describe(Type<AudioSystem>& type) {
    type.Field("soundList", &AudioSystem::soundList);
    type.Field("ambientShortList", &AudioSystem::ambientShortList);
    type.Field("musicList", &AudioSystem::musicList);
    type.Field("minigameEffectList", &AudioSystem::minigameEffectList);
    type.Field("musicSource", &AudioSystem::musicSource).Required();
    type.Field("ambientShortSource", &AudioSystem::ambientShortSource).Required();
    type.Field("refAudioItem", &AudioSystem::refAudioItem).Required();
    type.Order(kPlatformOrder + 1);  // Anything may play a sound as it wakes.
}

// Read once, so Update compares with the scene in which the system started.
void AudioSystem::Start() { currentScene = Scenes::ActiveName(); }

// The timer starts at 0, so the first ambient sound comes on the first frame in that scene; after
// it the waits are 10 to 29 s.
void AudioSystem::Update() {
    if (currentScene != kSceneWithAmbience) return;
    if (shortAmbientTimer > 0) {
        shortAmbientTimer -= Time::Delta();
        return;
    }
    // The upper bound is left out of the draw, hence the + 1.
    shortAmbientTimer = static_cast<float>(Random::Int(kShortestAmbientWait, kLongestAmbientWait + 1));
    PlayAmbShort(Random::Int(0, Count(ambientShortList)));
}

void AudioSystem::PlaySound(SoundEffect effect) {
    // Logged before the look-up, so the call shows in the log even where no sound can be played.
    Log::Debug(EnumName(effect));
    const auto audio = Instance();
    if (!audio) return;
    const auto source = audio->object->Find<SoundSource>();
    // An earlier minigame or external sound may have left another pitch. Its volume and pan do
    // carry over: after a call with volume 0.3, this sound also finds 0.3 on the source.
    source->pitch = 1;
    const int index = static_cast<int>(effect);
    // The list's order must match the enum, gaps included: UI_BUYSUCCESS is 36, so it needs at
    // least 37 entries.
    if (HasIndex(audio->soundList, index)) source->PlayOnce(audio->soundList[index]);
}

void AudioSystem::PlayMinigameSound(int index, float volume, float pitch, float pan) {
    const auto audio = Instance();
    if (audio && HasIndex(audio->minigameEffectList, index)) {
        PlayExternalSound(audio->minigameEffectList[index], volume, pitch, pan);
    }
}

void AudioSystem::PlayExternalSound(const Asset<Sound>& clip, float volume, float pitch, float pan) {
    if (!Instance()) return;
    const auto source = Instance()->object->Find<SoundSource>();
    source->PlayOnce(clip);
    source->volume = volume;
    source->pitch = pitch;
    source->pan = pan;
}

// Takes only the clip from the system; the given source keeps its own volume, pitch and pan.
void AudioSystem::PlaySoundOn(Ref<SoundSource> source, SoundEffect effect) {
    const int index = static_cast<int>(effect);
    if (source && Instance() && HasIndex(Instance()->soundList, index)) source->PlayOnce(Instance()->soundList[index]);
}

void AudioSystem::PlayCustomSound(const Asset<Sound>& clip, Vec3 position, float volume) {
    const auto audio = Instance();
    if (!audio || !clip) return;
    const auto item =
        Instantiate(audio->refAudioItem, {.parent = audio->object, .position = Vec3(position.x, position.y, 0)});
    item->Find<SoundSource>()->PlayOnce(clip, volume);
}

void AudioSystem::PlayMusic(Music music) {
    const auto audio = Instance();
    const int index = static_cast<int>(music);
    // An index outside the list leaves the current music as it is.
    if (!audio || !HasIndex(audio->musicList, index)) return;
    audio->musicSource->SetSound(audio->musicList[index]);
    audio->musicSource->Play();
}

void AudioSystem::StopMusic() {
    if (const auto audio = Instance()) audio->musicSource->SetSound(nullptr);
}

// Varies each sound with a pan within 0.6 of the centre, a volume from 0.5 to 1 and a pitch from
// 0.95 to 1.05. Using its own source keeps these values off the interface sounds.
void AudioSystem::PlayAmbShort(int index) {
    const auto audio = Instance();
    if (!audio || !HasIndex(audio->ambientShortList, index)) return;
    SoundSource& source = *audio->ambientShortSource;
    source.pan = Random::Real(-kAmbientPan, kAmbientPan);
    source.volume = Random::Real(kSoftestAmbient, 1);
    source.pitch = Random::Real(1 - kAmbientDetune, 1 + kAmbientDetune);
    source.PlayOnce(audio->ambientShortList[index]);
}

}  // namespace roam
