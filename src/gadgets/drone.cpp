#include "gadgets/drone.h"

#include "platform/animation/animator.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(Dollhouse_drone);

void Dollhouse_drone::ExitPressed(int exitIndex) {
    const Ref<Animator> animator = object->FindInChildren<Animator>();
    if (exitIndex != 0 || !animator) return;
    animator->SetBool("isFlying", false);
    animator->SetBool("isTapped", false);
}

}  // namespace roam
