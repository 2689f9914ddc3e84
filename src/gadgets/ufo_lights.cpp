/*
 * Registers `SwitchLight` by name, so that it can be called through the type's description.
 */
#include "gadgets/ufo_lights.h"

#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(UfoLights);

void UfoLights::Describe(Type<UfoLights>& type) { type.Method("SwitchLight", &UfoLights::SwitchLight); }

}  // namespace roam
