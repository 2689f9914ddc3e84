/*
 * Counts down to the next letter, puts it at the spawn position and waits until it is taken before
 * counting again.
 */
#include "gadgets/dispensers/mailbox.h"

#include "gadgets/dispensers/spawned_item.h"
#include "platform/animation/animator.h"
#include "platform/math/random.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(dollhouse_mailbox);

void dollhouse_mailbox::Describe(Type<dollhouse_mailbox>& type) {
    type.Field("refDollhouseItem", &dollhouse_mailbox::refDollhouseItem).Required();
    type.Field("spawnPosition", &dollhouse_mailbox::spawnPosition).Required();
    type.Field("timer", &dollhouse_mailbox::timer);
    type.Field("letter", &dollhouse_mailbox::letter).InspectOnly();
    type.Field("letterIn", &dollhouse_mailbox::letterIn).InspectOnly();
}

void dollhouse_mailbox::Update() {
    const Ref<Animator> animator = object->Find<Animator>();
    const bool open = animator && animator->GetBool("click");
    // The countdown pauses while the box is open or a letter lies in it, and goes on from where it
    // stood.
    if (timer >= 0 && !open && !letterIn) timer -= Time::Delta();
    if (timer <= 0) {
        letter = SpawnItem(refDollhouseItem, spawnPosition->Position(), HeightOf(*spawnPosition, *object));
        if (animator) animator->SetTrigger("mail");
        letterIn = true;
        // Drawn anew in the same step, so one countdown brings one letter.
        timer = Random::Real(kNextMin, kNextMax);
    }
    // With no letter made, this clears `letterIn` in the same frame.
    if (letterIn && MovedAway(letter, spawnPosition->Position())) letterIn = false;
}

}  // namespace roam
