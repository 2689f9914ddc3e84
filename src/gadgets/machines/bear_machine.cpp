/*
 * Lets two buttons choose an outfit and a third put it on the teddy that sits on the surface.
 * Update handles the steps before the OK button, so an outfit chosen in the same frame is the one
 * put on. One counter indexes both screenSprites and bearClothes, so the two lists have to be in
 * the same order.
 */
#include "gadgets/machines/bear_machine.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "items/surface.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"
#include "player/hotspot.h"

namespace roam {
namespace {

/// Reads a press and clears it.
bool TakePress(ActionIcon& button) {
    if (!button.isPressed) return false;
    button.isPressed = false;
    return true;
}

}  // namespace

ROAM_COMPONENT(Dollhouse_bearmachine);

void Dollhouse_bearmachine::Describe(Type<Dollhouse_bearmachine>& type) {
    type.Field("left_button", &Dollhouse_bearmachine::left_button).Required();
    type.Field("right_button", &Dollhouse_bearmachine::right_button).Required();
    type.Field("ok_button", &Dollhouse_bearmachine::ok_button).Required();
    type.Field("surface", &Dollhouse_bearmachine::surface).Required();
    type.Field("screen", &Dollhouse_bearmachine::screen).Required();
    type.Field("screenSprites", &Dollhouse_bearmachine::screenSprites).Required();
    type.Field("bearClothes", &Dollhouse_bearmachine::bearClothes).Required();
    type.Field("completeAudio", &Dollhouse_bearmachine::completeAudio);
    type.Property(
        "counter", +[](Dollhouse_bearmachine& machine) { return machine.counter; });
}

void Dollhouse_bearmachine::Update() {
    const bool occupied = surface->isOccupiedSitting;
    // The OK button can be hit only while something sits on the surface.
    if (const Ref<Collider> okCollider = ok_button->object->Find<Collider>()) okCollider->SetEnabled(occupied);
    if (TakePress(*right_button)) Step(+1);
    if (TakePress(*left_button)) Step(-1);
    if (occupied && TakePress(*ok_button)) Dress();
}

void Dollhouse_bearmachine::Step(int by) {
    // Stops at the ends instead of wrapping: with four outfits, a step right from 3 stays at 3.
    // The inner max covers an empty list, where the upper bound would be -1 and std::clamp would
    // be undefined.
    counter = std::clamp(counter + by, 0, std::max(0, Count(bearClothes) - 1));
    if (HasIndex(screenSprites, counter)) screen->SetSprite(screenSprites[counter]);
}

// The outfit is the sprite of the teddy's first child, so the order of its children matters. The
// sound plays only once the sprite has been set; a failed check leaves everything as it was.
void Dollhouse_bearmachine::Dress() {
    const Ref<Object> teddy = surface->occupiedBy;
    if (!teddy || teddy->ChildCount() == 0 || !HasIndex(bearClothes, counter)) return;
    const Ref<SpriteRenderer> outfit = teddy->Child(0)->Find<SpriteRenderer>();
    if (!outfit) return;
    outfit->SetSprite(bearClothes[counter]);
    if (completeAudio) AudioSystem::PlayCustomSound(completeAudio, object->Position());
}

}  // namespace roam
