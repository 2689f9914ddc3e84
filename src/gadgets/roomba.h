#pragma once

#include "items/hooks.h"
#include "platform/scene/component.h"

namespace roam {

class ActionIcon;

/// A robot vacuum that wanders over its floor area while its switch is on, heading for random spots on it and turning
/// back from an item in its way. Nothing is put down where it stands.
class roomba : public Component, public FloorObstacle {
public:
    static constexpr float kStride = 7;         ///< How far away each new spot is.
    static constexpr float kDepthShare = 0.2f;  ///< The floor is seen flattened to this in depth.
    static constexpr float kArrived = 0.03f;    ///< Squared distance.
    static constexpr float kReach = 0.6f;       ///< Beyond half its width, where it looks for items.

    static void Describe(Type<roomba>& type);

    Vec3 mainTarget;                 ///< The spot it heads for.
    Vec3 targetPosition;             ///< Where it is.
    Ref<Object> roombasurface;       ///< With a polygon collider: the floor it may use.
    Ref<ActionIcon> linked_trigger;  ///< Its switch.
    float raycast_delay = 0.1f;      ///< Seconds between looks ahead.
    float time_ = 0;

    /// A candidate spot for a draw of `degrees` from -180 to 180.
    Vec3 Candidate(float degrees) const;
    /// Where it turns back to from an item ahead, keeping half its reach from the floor's outermost point on that side.
    Vec3 TurnBack(bool facingRight, float width) const;

    void Start() override;
    void Update() override;

private:
    bool FacingRight() const;
    float Width() const;
    void LookAhead(float width);
};

}  // namespace roam
