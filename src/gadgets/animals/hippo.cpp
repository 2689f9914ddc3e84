/*
 * Times two animals that appear now and then. Each component counts its timer down in Update,
 * fires a trigger on its object's animator when the time is up, and draws a new random wait.
 */
#include "gadgets/animals/hippo.h"

#include "core/game_state.h"
#include "platform/animation/animator.h"
#include "platform/math/random.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr int kHippoLeast = 8, kHippoMost = 15;  ///< Whole seconds between jumps, both ends included.
constexpr int kBunnyFirstLeast = 1, kBunnyLeast = 30, kBunnyMost = 59;

/// A whole number from `least` to `most`, both included.
float WholeSeconds(int least, int most) { return static_cast<float>(Random::Int(least, most + 1)); }

// Does nothing when the target is null or has no animator.
void Fire(const Ref<Object>& target, const char* trigger) {
    if (const Ref<Animator> animator = target ? target->Find<Animator>() : nullptr) animator->SetTrigger(trigger);
}

}  // namespace

ROAM_COMPONENT(Hippo);
ROAM_COMPONENT(dollhouse_bunny_hole);

void Hippo::Describe(Type<Hippo>& type) {
    type.Field("positions", &Hippo::positions);
    type.Field("hippo", &Hippo::hippo).Required();
    type.Field("timer", &Hippo::timer).InspectOnly();
}

void Hippo::Update() {
    // The timer starts at 0, so the first jump comes with the first update.
    if (timer > 0) {
        timer -= Time::Delta();
        return;
    }
    if (positions.empty()) return;
    // A null place leaves the hippo where it stands, yet the trigger still fires.
    if (const Ref<Object>& place = Random::Pick(positions)) hippo->SetPosition(place->Position());
    Fire(hippo, "go");
    timer = WholeSeconds(kHippoLeast, kHippoMost);
}

void dollhouse_bunny_hole::Describe(Type<dollhouse_bunny_hole>& type) {
    type.Field("bunnyHole", &dollhouse_bunny_hole::bunnyHole).Required();
    type.Field("isGhost", &dollhouse_bunny_hole::isGhost);
    type.Field("timer", &dollhouse_bunny_hole::timer).InspectOnly();
}

// The first wait may be as short as 1 second, and differs between holes that wake together, unless
// they draw the same number.
void dollhouse_bunny_hole::Wake() { timer = WholeSeconds(kBunnyFirstLeast, kBunnyMost); }

void dollhouse_bunny_hole::Update() {
    // By day a ghost's timer stands still, and goes on from there at night.
    if (isGhost && !gin::isNight) return;
    timer -= Time::Delta();
    if (timer > 0) return;
    timer = WholeSeconds(kBunnyLeast, kBunnyMost);
    Fire(bunnyHole, "click");
}

}  // namespace roam
