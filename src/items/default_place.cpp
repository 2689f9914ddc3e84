/*
 * Registers a component that only carries data: a doll's id and, optionally, the surface that goes
 * with it.
 */
#include "items/default_place.h"

#include "items/surface.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(DollhouseDefaultPlace);

void DollhouseDefaultPlace::Describe(Type<DollhouseDefaultPlace>& type) {
    type.Field("dollID", &DollhouseDefaultPlace::dollID);
    type.Field("spawnOnSurface", &DollhouseDefaultPlace::spawnOnSurface);
}

}  // namespace roam
