/*
 * Picks one random index and uses it twice: first for the sprite shown in the claw, later for the
 * ball that drops. The index stays in `rnd` between the two animation events, so a spawn without a
 * new pick repeats the last prize, or takes entry 0 if nothing was picked yet.
 */
#include "gadgets/machines/prize_claw.h"

#include "items/dispenser.h"
#include "items/item/item_state.h"
#include "items/unique_id.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(Dollhouse_Clawmachine);

void Dollhouse_Clawmachine::Describe(Type<Dollhouse_Clawmachine>& type) {
    type.Field("targetObj", &Dollhouse_Clawmachine::targetObj);
    type.Field("targetSprites", &Dollhouse_Clawmachine::targetSprites).Required();
    type.Field("balls", &Dollhouse_Clawmachine::balls).Required();
    type.Field("targetSpawn", &Dollhouse_Clawmachine::targetSpawn).Required();
    type.Property(
        "rnd", +[](Dollhouse_Clawmachine& machine) { return machine.rnd; });
    type.Method("PickRandomBall", &Dollhouse_Clawmachine::PickRandomBall);
    type.Method("SpawnRandomBall", &Dollhouse_Clawmachine::SpawnRandomBall);
}

void Dollhouse_Clawmachine::PickRandomBall() {
    rnd = Random::Int(0, Count(targetSprites));
    if (targetObj && HasIndex(targetSprites, rnd)) targetObj->SetSprite(targetSprites[rnd]);
}

void Dollhouse_Clawmachine::SpawnRandomBall() {
    // The index was drawn from the length of `targetSprites`, so it can lie past the end of a
    // shorter `balls`; no ball is made then.
    if (!HasIndex(balls, rnd) || !balls[rnd]) return;
    // Not under the machine: once taken, a prize is an item of the room like any other.
    const Ref<Object> ball = Instantiate(balls[rnd], {.position = targetSpawn->Position()});
    // A won prize is the child's to keep.
    KeepMadeItem(*ball);
    item_state::SetHomeHere(*ball);
}

}  // namespace roam
