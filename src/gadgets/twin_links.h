#pragma once

#include "platform/scene/component.h"

namespace roam {

// In a shared room the scene's items are stood in for by twins, which are made from their templates alone and so lack
// what the scene linked them to. These find the counterparts by unique name; outside a room each is its own.

/// What now plays the part of `sceneObject`: its active twin while it is itself put away, else itself.
Ref<Object> PlayingPart(const Ref<Object>& sceneObject);

/// The scene's own object that `twin` stands in for; null when there is none.
Ref<Object> StoodInFor(const Object& twin);

/// The component of type T on what plays the part of `sceneComponent`'s object.
template <class T>
Ref<T> PlayingPart(const Ref<T>& sceneComponent) {
    const Ref<Object> part = sceneComponent ? PlayingPart(sceneComponent->object) : nullptr;
    return part ? part->template Find<T>() : nullptr;
}

}  // namespace roam
