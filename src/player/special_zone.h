#pragma once

#include "platform/physics/collision_listener.h"

namespace roam {

/// A trigger area, such as a bouncy castle, in which characters bounce.
class SpecialZone : public Component, public CollisionListener {
public:
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;
};

}  // namespace roam
