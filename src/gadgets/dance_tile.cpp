/*
 * Registers the tile component, which has no fields to describe.
 */
#include "gadgets/dance_tile.h"

#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(DancingTileExt);

}  // namespace roam
