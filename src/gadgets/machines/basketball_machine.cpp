/*
 * Runs a timed hoop game. Each Update writes the texts, counts down and then handles a tap, which
 * starts a game if none runs and throws a ball in any case. The throw is an animator trigger, and
 * the animation reports back through AddPoint and Reset. The score stays on display after a game
 * until the next one clears it.
 */
#include "gadgets/machines/basketball_machine.h"

#include <string>

#include "core/audio/audio_system.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/hotspot.h"

namespace roam {

ROAM_COMPONENT(Dollhouse_basketballmachine);

void Dollhouse_basketballmachine::Describe(Type<Dollhouse_basketballmachine>& type) {
    type.Field("button", &Dollhouse_basketballmachine::button).Required();
    type.Field("timerText", &Dollhouse_basketballmachine::timerText).Required();
    type.Field("countText", &Dollhouse_basketballmachine::countText).Required();
    type.Field("startAudio", &Dollhouse_basketballmachine::startAudio);
    type.Field("endAudio", &Dollhouse_basketballmachine::endAudio);
    type.Property(
        "counter", +[](Dollhouse_basketballmachine& machine) { return machine.counter; });
    type.Property(
        "timer", +[](Dollhouse_basketballmachine& machine) { return machine.timer; });
    type.Method("AddPoint", &Dollhouse_basketballmachine::AddPoint);
    type.Method("Reset", &Dollhouse_basketballmachine::Reset);
}

// Clears the triggers of all outcomes, so taps made during a throw leave none waiting.
void Dollhouse_basketballmachine::Reset() {
    if (const Ref<Animator> machine = object->Find<Animator>()) {
        for (const char* outcome : kThrows) machine->ResetTrigger(outcome);
    }
}

void Dollhouse_basketballmachine::Update() {
    // The cast drops the fraction: 29.9 s reads 29, and the last second reads 0.
    timerText->SetText(std::to_string(static_cast<int>(timer)));
    countText->SetText(std::to_string(static_cast<int>(counter)));
    if (timer > 0) {
        timer -= Time::Delta();
    } else {
        // The countdown can overshoot, say to -0.01. Setting it to exactly 0 lets the comparison
        // below recognise that no game runs.
        timer = 0;
        // Also once when the machine is first seen: the game that "ended" before it.
        if (!bEnd) {
            if (endAudio) AudioSystem::PlayCustomSound(endAudio, object->Position());
            bEnd = true;
        }
    }
    if (!button->bTap) return;
    if (timer == 0) {
        counter = 0;
        timer = kGameSeconds;
        if (startAudio) AudioSystem::PlayCustomSound(startAudio, object->Position());
        bEnd = false;
    }
    if (const Ref<Animator> machine = object->Find<Animator>()) {
        // Reset walks the same array, so an outcome added there is both drawn and cleared.
        machine->SetTrigger(kThrows[Random::Int(0, Count(kThrows))]);
    }
}

}  // namespace roam
