#pragma once

#include "platform/physics/collision_listener.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class Body;
class SoundSource;

/// The garbage truck, which is pulled towards the finger that holds it while its mission runs. Its animator has the
/// bools "moving", "front" and "tutorial".
class DraggableCar : public Component {
public:
    static void Describe(Type<DraggableCar>& type);

    bool bDragged = false;
    bool bForceStop = false;       ///< Until the mission clears it.
    bool bAllowLeftRight = false;  ///< These two are granted by the road under it.
    bool bAllowUpDown = false;
    Ref<Object> dropPoint;  ///< Where bags fly to.

    void SetTargetPosition(Vec3 point);
    void DragOff();
    void ForceStop();

    void Wake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Coast();
    void Face(Vec2 direction);
    void RunEngine();
    void HintWhenIdle();
    void PlayEffect(int index) const;

    float forceAmount = 10;
    float maxSpeed = 50;
    float stopDistance = 5;                  ///< Seconds of coasting.
    std::vector<Asset<Sound>> soundEffects;  ///< Setting off and letting go.
    std::vector<Ref<Object>> lights;

    Ref<Animator> animator;
    Ref<Body> rigid;
    Ref<SoundSource> audioSource;
    Vec3 targetPosition;
    Vec3 originalScale;
    float draggedFor = 0;
    bool bDisplayTutorial = false;
    float tutorialTimer = 2;
};

/// A stretch of road, which grants the truck its directions; or the place in front of a bin.
class TriggerArea : public Component, public CollisionListener {
public:
    enum class type { ROAD, GARBAGE };

    static void Describe(Type<TriggerArea>& table);

    type areaType = type::ROAD;
    bool bAllowLeftRight = false;
    bool bAllowUpDown = false;
    bool bTriggered = false;  ///< The truck is in a garbage area.

    void OnTriggerStay(Ref<Collider> other) override { Notice(*other, true); }
    void OnTriggerExit(Ref<Collider> other) override { Notice(*other, false); }

private:
    void Notice(const Collider& other, bool inside);
};

/// A junction of the roads along which the mission guides the truck.
class WaypointNode : public Component {
public:
    static void Describe(Type<WaypointNode>& type);

    std::vector<Ref<WaypointNode>> neighbours;
};

}  // namespace roam
