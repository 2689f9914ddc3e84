/*
 * Drops candies one at a time while the animator says that the pinata is open, and counts down to
 * a reset after them. `candySpawned` holds back the next candy and `candiesSpawned` limits their
 * number.
 */
#include "gadgets/dispensers/pinata.h"

#include "gadgets/dispensers/spawned_item.h"
#include "platform/animation/animator.h"
#include "platform/math/random.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(dollhouse_pinata);

void dollhouse_pinata::Describe(Type<dollhouse_pinata>& type) {
    type.Field("parent", &dollhouse_pinata::parent);
    type.Field("spawnPosition", &dollhouse_pinata::spawnPosition).Required();
    type.Field("pinata", &dollhouse_pinata::pinata).Required();
    type.Field("refDollhouseItem", &dollhouse_pinata::refDollhouseItem).Required();
    type.Field("candy", &dollhouse_pinata::candy).InspectOnly();
    type.Field("timer", &dollhouse_pinata::timer).InspectOnly();
    type.Field("candySpawned", &dollhouse_pinata::candySpawned).InspectOnly();
    type.Field("candiesSpawned", &dollhouse_pinata::candiesSpawned).InspectOnly();
    type.Method("Reset", &dollhouse_pinata::Reset);
}

void dollhouse_pinata::Update() {
    if (timer >= 0) timer -= Time::Delta();
    // Tested before the countdown, so a candy that is due goes ahead of a reset in the same frame.
    if (pinata->GetBool("object0") && !candySpawned && candiesSpawned < kCandies) {
        candy = SpawnItem(refDollhouseItem, spawnPosition->Position(), HeightOf(*spawnPosition, *object), parent);
        candySpawned = true;
        ++candiesSpawned;
        // Each candy restarts the countdown, so the reset waits for the last one made, whether or
        // not it was taken.
        timer = Random::Real(kMendMin, kMendMax);
    } else if (timer <= 0) {
        Reset();
    }
    if (candySpawned && MovedAway(candy, spawnPosition->Position())) candySpawned = false;
}

void dollhouse_pinata::Reset() {
    pinata->SetTrigger("reset");
    candySpawned = false;
    candiesSpawned = 0;
    timer = 0;
}

}  // namespace roam
