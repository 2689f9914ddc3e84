#pragma once

#include "platform/physics/collision_listener.h"

namespace roam {

class DollhouseItem;

/// A rack that sends a bicycle that is let go in it back to its parking place. A bicycle has "bike_" in its unique
/// name.
class BikeShelter : public Component, public CollisionListener {
public:
    static void Describe(Type<BikeShelter>&) {}

    Ref<DollhouseItem> bike;

    void Update() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;
};

}  // namespace roam
