/*
 * Turns a place's occupancy into animator and collider state once per frame. Update only reads the
 * flag and the occupant, and writes its outputs anew each time, so whatever other code sets on
 * these colliders lasts until the next Update.
 */
#include "items/place.h"

#include "items/item/item_state.h"
#include "items/surface.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(Place);

void Place::Describe(Type<Place>& table) {
    table.Field("type", &Place::type);
    table.Field("linkedPlaces", &Place::linkedPlaces);
    table.Field("linkedAnimator", &Place::linkedAnimator);
    table.Field("linkedAnimator2", &Place::linkedAnimator2);
    table.Field("exitPoint", &Place::exitPoint);
    table.Field("surfaceReference", &Place::surfaceReference);
    table.Field("target_collider_to_disable", &Place::target_collider_to_disable);
    table.Field("id", &Place::id);
    table.Field("isOccupied", &Place::isOccupied).InspectOnly();
    table.Field("occupiedBy", &Place::occupiedBy).InspectOnly();
}

void Place::Update() {
    if (linkedAnimator) ShowOccupancy();
    if (const Ref<Collider> seat = surfaceReference ? surfaceReference->object->Find<Collider>() : nullptr) {
        seat->SetEnabled(!isOccupied && !surfaceReference->isOccupiedSitting);
    }
    if (target_collider_to_disable && linkedAnimator2) {
        // Goes by the occupant and not by isOccupied, so a place that is flagged but has no
        // occupant yet leaves this collider on.
        target_collider_to_disable->SetEnabled(!occupiedBy && !linkedAnimator2->GetBool("occupied"));
    }
}

// An occupant that is an item but not living matches neither branch, and the animator keeps its
// last value.
void Place::ShowOccupancy() {
    if (!occupiedBy || !item_state::IsItem(*occupiedBy)) {
        linkedAnimator->SetBool("occupied", false);
    } else if (item_state::IsLiving(*occupiedBy)) {
        linkedAnimator->SetBool("occupied", isOccupied);
    }
}

}  // namespace roam
