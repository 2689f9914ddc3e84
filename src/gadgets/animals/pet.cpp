/*
 * Drives a pet's small animations through flags and triggers on its animator. Update needs a
 * DollhouseItem on the same object and does nothing without one. Pets other than hamsters also
 * wag, blink and fall asleep, each on its own timer. The letters are turned last, for both kinds.
 */
#include "gadgets/animals/pet.h"

#include "core/audio/audio_system.h"
#include "items/item/dollhouse_item.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "platform/animation/animator.h"
#include "platform/math/random.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr float kSecondsToSleep = 30;

void CountDown(float& timer) {
    if (timer > 0) timer -= Time::Delta();
}

}  // namespace

ROAM_COMPONENT(DollhousePet);

void DollhousePet::Describe(Type<DollhousePet>& type) {
    type.Field("attachPoints", &DollhousePet::attachPoints);
    type.Field("animator", &DollhousePet::animator).Required();
    type.Field("ishamster", &DollhousePet::ishamster);
    type.Field("zArray", &DollhousePet::zArray);
    type.Field("sleepSound", &DollhousePet::sleepSound);
    type.Field("sleepTimer", &DollhousePet::sleepTimer).InspectOnly();
}

void DollhousePet::Update() {
    const Ref<DollhouseItem> item = object->Find<DollhouseItem>();
    if (!item) return;
    RunInWheel(*item);
    if (!ishamster) {
        WagAndBlink();
        FallAsleep(*item);
    }
    TurnLetters();
}

void DollhousePet::RunInWheel(const DollhouseItem& item) {
    const Ref<DollhouseSurface> surface = item.attachedToSurface;
    if (!ishamster || !surface) {
        animator->SetBool("running", false);
    } else if (surface->activityType == ActivityType::HAMSTER_WHEEL) {
        animator->SetBool("running", true);
    }
}

void DollhousePet::WagAndBlink() {
    CountDown(tailTimer);
    // While the pet sits the timer stays run out, so indoors it wags on the first update after it
    // stands. Outdoors a new delay is drawn without a wag.
    if (tailTimer <= 0 && !animator->GetBool("sit")) {
        if (!NetworkRoomManager::IsOutdoors()) animator->SetTrigger("tailwag");
        tailTimer = Random::Real(3.5f, 12);
    }
    CountDown(blinkTimer);
    if (blinkTimer <= 0) {
        animator->SetTrigger("blink");
        blinkTimer = Random::Real(1.5f, 7);
    }
}

// The timer counts up and returns to zero as soon as one condition fails: 29 seconds alone and
// then a moment on a surface means another full 30. Once "sleep" is set the pet no longer counts
// as alone, so the sound plays once per sleep.
void DollhousePet::FallAsleep(const DollhouseItem& item) {
    const bool alone = !animator->GetBool("sleep") && !animator->GetBool("run") && animator->GetBool("outside") &&
                       !item.attachedToSurface;
    if (!alone) {
        sleepTimer = 0;
        return;
    }
    sleepTimer += Time::Delta();
    if (sleepTimer < kSecondsToSleep) return;
    animator->SetBool("sleep", true);
    AudioSystem::PlayCustomSound(sleepSound, object->Position());
    sleepTimer = 0;
}

void DollhousePet::TurnLetters() {
    const bool petMirrored = object->LocalScale().x < 0;
    for (const Ref<Object>& letter : zArray) {
        if (!letter) continue;
        Vec3 scale = letter->LocalScale();
        // Equal signs call for a flip: with the pet at 1, a letter at 0.5 becomes -0.5, and on the
        // next update the signs differ and it stays.
        if ((scale.x < 0) == petMirrored) {
            scale.x = -scale.x;
            letter->SetLocalScale(scale);
        }
    }
}

}  // namespace roam
