/*
 * Runs an item that vanishes when picked up and returns after respawnTime. A walking player's
 * touch or a tap ends in PickUp, which turns the item off and starts the timer; Update counts it
 * down, turns the item on again and fades the sprite to match. bOff and respawnTimer are also what
 * the network stream carries, so a copy owned elsewhere gets its countdown from there.
 */
#include "progression/economy/town_pickup.h"

#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/player_controller.h"

namespace roam {

ROAM_COMPONENT(collectible);

void collectible::Describe(Type<collectible>& type) {
    type.Field("collectibleName", &collectible::collectibleName).Required();
    type.Field("respawnTime", &collectible::respawnTime);
    type.Field("bOff", &collectible::bOff).InspectOnly();
    type.Method("Tap", &collectible::Tap);
}

// An object without a network view counts as one's own, so pickups also work outside a shared
// room.
bool collectible::IsMine() const { return !object->Find<NetworkView>() || object->Find<NetworkView>()->IsMine(); }

// It fades out in the first half second of being off, and in again in the last.
void collectible::Update() {
    if (bOff && IsMine()) respawnTimer -= Time::Delta();
    bOff &= respawnTimer > 0;
    // With a respawnTime of 60, the sprite is half visible at 59.75 seconds left, hidden at 30,
    // and half visible again at 0.25.
    object->Find<SpriteRenderer>()->color.a =
        bOff ? Clamp01(1 - 2 * std::min(respawnTimer, respawnTime - respawnTimer)) : 1;
}

void collectible::OnTriggerEnter(Ref<Collider> other) {
    const Ref<PlayerControlMain> walker = other->object->Find<PlayerControlMain>();
    // Computer-controlled walkers pass over it without picking it up.
    if (bOff || !walker || walker->bAI) return;
    PickUp(walker == PlayerControlMain::Local());
}

void collectible::Tap() {
    const Ref<PlayerControlMain> avatar = PlayerControlMain::Local();
    // A visible avatar has to pick it up by touching it, so the tap does nothing by itself.
    if (bOff || (avatar && !avatar->isHidden)) return;
    PickUp(true);
}

void collectible::PickUp(bool byLocalPlayer) {
    bOff = true;
    respawnTimer = respawnTime;
    if (byLocalPlayer) AudioSystem::PlaySound(SoundEffect::SFX_TRASH_PICKUP);
    if (IsMine()) gin::AddToInventory(gin::ItemType::COLLECTIBLE, collectibleName, 1);
}

}  // namespace roam
