#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Lets physics move its object, with the colliders on it and below it. Setting the object's position puts the body
/// there. A disabled body is not simulated, and takes its colliders out of queries and triggers too.
class Body : public Component {
public:
    static void Describe(Type<Body>& type);

    Vec2 velocity;              ///< Units a second.
    float angularVelocity = 0;  ///< Degrees a second, counter-clockwise.
    float mass = 1;
    float gravityScale = 1;  ///< Of 9.81 units a second squared.
    float damping = 0;       ///< Roughly the share of its speed that it loses in a second.
    float angularDamping = 0.05f;
    bool fixedRotation = false;

    /// A kinematic body goes by its velocity alone: nothing pulls, pushes or stops it.
    bool IsKinematic() const { return kinematic; }
    /// Becoming kinematic stops it where it is.
    void SetKinematic(bool value);

    /// Changes the velocity at once, by the impulse over the mass.
    void AddImpulse(Vec2 impulse);

    void OnEnable() override;
    void Update() override;
    void Validate(ContentReport& report) override;

private:
    friend class Simulation;

    struct Place {
        Vec2 position;
        float angle = 0;
    };

    Place ObjectPlace() const;
    /// Takes over whatever game code has done to the object's pose.
    void FollowObject();
    /// Puts the object that far from the place before the last step to the one after it.
    void Show(float progress);

    bool kinematic = false;
    Place before, after;
    Place wanted;  ///< What Show last asked of the object,
    Place shown;   ///< and what the object made of it.
};

}  // namespace roam
