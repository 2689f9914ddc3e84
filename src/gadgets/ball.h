#pragma once

#include "items/hooks.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class DollhouseItem;

/// An item that a tap sends flying to a goal, while it lies on a collider with "schoolyard" in its name.
class DollhouseBall : public Component, public ItemListener {
public:
    static void Describe(Type<DollhouseBall>& type);

    // The detector that covers the field sets these when the ball comes in.
    Ref<Object> targetObject;
    std::vector<Ref<Object>> targetArea;  ///< With these, it flies to somewhere round the farthest.
    Ref<Animator> targetAnimator;         ///< Gets the trigger "fire" when it lands.
    float arc = 0;
    float speed = 0;
    bool bModifySpeedWithDistance = false;  ///< Every flight takes about as long.

    bool bFly = false;

    void Update() override;

    /// A goal's detector on the schoolyard aims it.
    void OnItemEnteredZone(DollhouseItem& item, Object& zone) override;
    bool IsItemInFlight(const DollhouseItem& item) const override;
    bool IsItemOutOfReach(const DollhouseItem& item) const override;

private:
    void Launch(DollhouseItem& item);
    void Fly(DollhouseItem& item);

    Ref<Object> sprite;  ///< Its picture, which rises above it.
    float minDistanceFromTarget = 1;
    Vec3 startPos;
    Vec3 targetPos;
};

}  // namespace roam
