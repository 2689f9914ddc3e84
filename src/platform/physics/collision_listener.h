#pragma once

#include "platform/physics/collider.h"

namespace roam {

/// Inherit this after Component to hear what meets the colliders on the same object, and those that a Body on it
/// carries. Reports come after each fixed step, to enabled components, and `other` is never null.
///
///   class Doorway : public Component, public CollisionListener {
///       void OnTriggerEnter(Ref<Collider> other) override { ... other->object->Find<Walker>() ... }
///   };
class CollisionListener {
public:
    /// Two colliders overlap, and at least one is a trigger. Both sides are told. Neither needs a Body or has to move.
    virtual void OnTriggerEnter(Ref<Collider> /*other*/) {}
    /// In every step in which they overlap, also in the first.
    virtual void OnTriggerStay(Ref<Collider> /*other*/) {}
    /// Also when either is switched off, or the other is destroyed; not when the scene ends.
    virtual void OnTriggerExit(Ref<Collider> /*other*/) {}

    /// Two solid colliders have begun to touch, and a Body that is not kinematic carries at least one.
    virtual void OnContact(Ref<Collider> /*other*/) {}

protected:
    ~CollisionListener() = default;
};

}  // namespace roam
