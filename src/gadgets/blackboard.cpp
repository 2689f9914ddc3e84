#include "gadgets/blackboard.h"

#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(DollhouseBlackboard);

}  // namespace roam
