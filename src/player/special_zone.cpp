/*
 * Passes a character's entry and exit on to its controller; colliders whose own object has no
 * PlayerControlMain component are ignored.
 */
#include "player/special_zone.h"
#include "platform/scene/type.h"
#include "player/player_controller.h"

namespace roam {

ROAM_COMPONENT(SpecialZone);

void SpecialZone::OnTriggerEnter(Ref<Collider> other) {
    if (const auto character = other->object->Find<PlayerControlMain>()) character->EnterSpecialZone();
}

void SpecialZone::OnTriggerExit(Ref<Collider> other) {
    if (const auto character = other->object->Find<PlayerControlMain>()) character->ExitSpecialZone();
}

}  // namespace roam
