#include "gadgets/bake_tin.h"

#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(bakeTin);

void bakeTin::ResetBakeTin() {
    muffin = nullptr;
    timer = 0;
}

}  // namespace roam
