/*
 * Drives the small scene parts around the boat puzzle: star images, a card stack, background
 * animals and water tiles. They act through animator triggers and flags, and those with sound play
 * it through AudioSystem. The background control draws a random wait in Wake, counts it down in
 * Update, and draws a new one after a show or a tap. The tiles react to physics triggers instead
 * and look for a RushHourCar above the collider that touched them.
 */
#include "minigames/arcade/rush_hour/rush_hour_parts.h"

#include "core/audio/audio_system.h"
#include "minigames/arcade/rush_hour/rush_hour_car.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"

namespace roam {
namespace {

constexpr float kFirstShowFrom = 8, kFirstShowTo = 15;
constexpr float kShowFrom = 10, kShowTo = 20;
constexpr int kSealSounds[] = {9, 10};
constexpr int kPenguinSounds[] = {20, 21};
constexpr int kRippleSound = 6;

}  // namespace

ROAM_COMPONENT(RushHourLevelButton);
ROAM_COMPONENT(RushHourCardStack);
ROAM_COMPONENT(RushHourBgControl);
ROAM_COMPONENT(RushHourTile);

void RushHourLevelButton::Describe(Type<RushHourLevelButton>& type) {
    type.Field("stars", &RushHourLevelButton::stars);
    type.Field("starSprites", &RushHourLevelButton::starSprites);
}

void RushHourLevelButton::SetStars(int earned) {
    // Both sprites are needed, as index 0 and index 1 are read below. With 2 stars earned, images
    // 0 and 1 get the first sprite and the rest the second.
    if (starSprites.size() < 2) return;
    for (int i = 0; i < Count(stars); ++i) {
        if (stars[i]) stars[i]->sprite = starSprites[i < earned ? 0 : 1];
    }
}

void RushHourCardStack::Describe(Type<RushHourCardStack>& type) {
    type.Field("active", &RushHourCardStack::active).InspectOnly();
    type.Method("Switch", &RushHourCardStack::Switch);
}

void RushHourCardStack::Switch() {
    // The flag turns even when there is no animator to show it.
    active = !active;
    if (const Ref<Animator> animator = object->Find<Animator>()) animator->SetBool("active", active);
}

void RushHourBgControl::Describe(Type<RushHourBgControl>& type) {
    type.Field("animator", &RushHourBgControl::animator);
    type.Field("timer", &RushHourBgControl::timer).InspectOnly();
    type.Method("PlaySound", &RushHourBgControl::PlaySound);
}

void RushHourBgControl::Wake() {
    Singleton::Wake();
    // A duplicate draws no timer, and Update leaves it alone too, so only one instance puts on
    // shows.
    if (IsDuplicate()) return;
    if (!animator) animator = object->Find<Animator>();
    timer = Random::Real(kFirstShowFrom, kFirstShowTo);
}

void RushHourBgControl::RestartTimer() { timer = Random::Real(kShowFrom, kShowTo); }

void RushHourBgControl::Update() {
    if (IsDuplicate()) return;
    timer -= Time::Delta();
    if (timer > 0) return;
    // The upper bound is left out, as the two-entry sound arrays also need. Of the values 0 to 3,
    // two start the fish, one the penguin and one the seal; the fish gets no sound here.
    switch (Random::Int(0, 4)) {
        case 0:
        case 1:
            if (animator) animator->SetTrigger("fish");
            break;
        case 2:
            AudioSystem::PlayMinigameSound(kPenguinSounds[Random::Int(0, 2)]);
            if (animator) animator->SetTrigger("penguin");
            break;
        default:
            AudioSystem::PlayMinigameSound(kSealSounds[Random::Int(0, 2)]);
            if (animator) animator->SetTrigger("seal");
            break;
    }
    RestartTimer();
}

// Uses the same sounds and triggers as the timed shows. The sound plays even without an animator.
void RushHourBgControl::Tapped(bool penguin) {
    AudioSystem::PlayMinigameSound((penguin ? kPenguinSounds : kSealSounds)[Random::Int(0, 2)]);
    if (animator) animator->SetTrigger(penguin ? "penguin" : "seal");
    RestartTimer();
}

void RushHourBgControl::PlaySound(int clip) { AudioSystem::PlayMinigameSound(clip); }

void RushHourTile::Describe(Type<RushHourTile>& type) { type.Field("animator", &RushHourTile::animator); }

void RushHourTile::Wake() {
    if (!animator) animator = object->Find<Animator>();
}

void RushHourTile::OnTriggerEnter(Ref<Collider> other) {
    // The collider may sit on a child of the car, so the parents are searched as well.
    const Ref<RushHourCar> car = other->object->FindInParents<RushHourCar>();
    if (!car || !animator) return;
    // A car that is no ship clears the flag and makes no ripple sound.
    animator->SetBool("sink", car->ship);
    if (!car->ship) return;
    // Ripples are many; one at a time is heard.
    const Ref<AudioSystem> audio = AudioSystem::Instance();
    // While the shared source is playing, the ripple is dropped, not queued. Without a source it
    // is played.
    const Ref<SoundSource> shared = audio ? audio->object->Find<SoundSource>() : nullptr;
    if (!shared || !shared->IsPlaying()) AudioSystem::PlayMinigameSound(kRippleSound);
}

void RushHourTile::OnTriggerExit(Ref<Collider> other) {
    // Colliders that belong to no car leave the tile as it is.
    if (animator && other->object->FindInParents<RushHourCar>()) animator->SetBool("sink", false);
}

}  // namespace roam
