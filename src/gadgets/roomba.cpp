#include "gadgets/roomba.h"

#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(roomba);

}  // namespace roam
