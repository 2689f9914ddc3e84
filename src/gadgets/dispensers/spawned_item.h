#pragma once

#include <string>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace roam {

/// What a prop hands out: a copy of the template at `resourcePath`, made on this device only, standing at `position`
/// under `parent` (the scene's top when null), at town size outdoors and with a name of its own. `elevation` is its
/// height above the floor that the prop stands on, so that it is drawn in the prop and not behind it. Null when there
/// is no such template.
Ref<Object> SpawnItem(const std::string& resourcePath, Vec3 position, float elevation, Ref<Object> parent = {});

/// How far `point` lies above the foot of `prop`.
inline float HeightOf(const Object& point, const Object& prop) { return point.Position().y - prop.Position().y; }

/// Whether what a prop handed out has been taken from where it was put, or is gone.
bool MovedAway(const Ref<Object>& spawned, Vec3 spawnPoint);

}  // namespace roam
