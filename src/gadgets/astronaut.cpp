// Only content refers to it, so it needs no header.
#include "items/item/dollhouse_item.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/type.h"

namespace roam {

/// A walking figure driven by its clip: each step event moves its item on, and something solid just ahead of it
/// interrupts the walk.
class astronaut : public Component {
public:
    /// The share of `raycast_offset` at which it looks ahead.
    static constexpr float kLookScale = 0.33f;

    static void Describe(Type<astronaut>& type) {
        type.Field("move_rate", &astronaut::move_rate);
        type.Field("host", &astronaut::host).Required();
        type.Field("linkedAnimator", &astronaut::linkedAnimator).Required();
        type.Field("raycast_offset", &astronaut::raycast_offset);
        type.Method("MoveAstronaut", &astronaut::MoveAstronaut);
    }

    /// A step of the walking clip.
    void MoveAstronaut() {
        if (host) host->targetPosition.x += move_rate;
    }

    void Update() override {
        const Vec3 at = object->Position();
        const Vec2 ahead{at.x + raycast_offset.x * kLookScale, at.y + raycast_offset.y * kLookScale};
        for (const Ref<Collider>& found : Physics::AtPoint(ahead)) {
            if (found->isTrigger || found->object->Layer() != 0) continue;
            linkedAnimator->SetTrigger("interrupt");
        }
    }

private:
    float move_rate = 0.2f;  ///< Units a step.
    Ref<DollhouseItem> host;
    Ref<Animator> linkedAnimator;
    Vec3 raycast_offset{3, -5, 0};
};
ROAM_COMPONENT(astronaut);

}  // namespace roam
