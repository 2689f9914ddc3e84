/*
 * Swaps the shown object of a list for its neighbour when an arrow is pressed. Both arrows end in
 * Step, which also rearms the idle countdown that Update runs while the screen is active.
 */
#include "gadgets/animals/petstore_computer.h"

#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/hotspot.h"

namespace roam {
namespace {

constexpr float kIdleSeconds = 30;

}  // namespace

ROAM_COMPONENT(DollhousePetstoreComputer);

void DollhousePetstoreComputer::Describe(Type<DollhousePetstoreComputer>& type) {
    type.Field("computerScreen", &DollhousePetstoreComputer::computerScreen).Required();
    type.Field("currentAnimal", &DollhousePetstoreComputer::currentAnimal);
    type.Field("arrowPrev", &DollhousePetstoreComputer::arrowPrev);
    type.Field("arrowFrwd", &DollhousePetstoreComputer::arrowFrwd);
    type.Field("i", &DollhousePetstoreComputer::i).InspectOnly();
    type.Field("resetTimer", &DollhousePetstoreComputer::resetTimer).InspectOnly();
}

void DollhousePetstoreComputer::Update() {
    if (computerScreen && computerScreen->IsActiveInHierarchy()) {
        if (resetTimer > 0) resetTimer -= Time::Delta();
        if (resetTimer <= 0) {
            // Rearmed at once, so that "off" fires again only after another 30 seconds if the
            // screen stays active, and not on every update.
            resetTimer = kIdleSeconds;
            if (const Ref<Animator> animator = object->Find<Animator>()) animator->SetTrigger("off");
        }
    }
    if (arrowFrwd && arrowFrwd->TakePress()) Step(1, "FORWARD");
    if (arrowPrev && arrowPrev->TakePress()) Step(-1, "PREVIOUS");
}

void DollhousePetstoreComputer::Step(int by, const char* logged) {
    const int count = static_cast<int>(currentAnimal.size());
    // An empty list has to leave here, as the remainder by count below would divide by zero.
    if (count == 0) return;
    resetTimer = kIdleSeconds;
    if (i >= 0 && i < count && currentAnimal[i]) currentAnimal[i]->SetActive(false);
    // Adding count keeps the result from being negative: with 5 animals, a step back from 0 gives
    // -1 and then 4, and a step forward from 4 gives 0.
    i = ((i + by) % count + count) % count;
    Log::Info(logged, i);
    if (currentAnimal[i]) currentAnimal[i]->SetActive(true);
}

}  // namespace roam
