/*
 * Ties an object to its simulated body. Enabling reads the object's pose and hands the body to the
 * simulation; each frame then first takes over what others did to the object, and after that shows
 * a pose between the last two steps. The four places tell a move made here from one made
 * elsewhere.
 */
#include "platform/physics/body.h"

#include "platform/physics/physics_world.h"
#include "platform/resources/content_check.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

/// Less than these is rounding, from code that wrote a pose back unchanged.
constexpr float kLeastMove = 1e-4f;
constexpr float kLeastTurn = 1e-3f;

}  // namespace

ROAM_COMPONENT(Body);

void Body::Describe(Type<Body>& type) {
    type.Order(kPlatformOrder);
    type.Property("kinematic", &Body::IsKinematic, &Body::SetKinematic);
    type.Field("velocity", &Body::velocity);
    type.Field("angularVelocity", &Body::angularVelocity);
    type.Field("mass", &Body::mass);
    type.Field("gravityScale", &Body::gravityScale);
    type.Field("damping", &Body::damping);
    type.Field("angularDamping", &Body::angularDamping);
    type.Field("fixedRotation", &Body::fixedRotation);
}

void Body::SetKinematic(bool value) {
    // Only the change to kinematic clears the speeds, so a velocity meant for a kinematic body has
    // to be set afterwards.
    if (value && !kinematic) {
        velocity = {};
        angularVelocity = 0;
    }
    kinematic = value;
}

void Body::AddImpulse(Vec2 impulse) {
    if (!kinematic && mass > 0) velocity += impulse / mass;
}

void Body::OnEnable() {
    // All four start equal, so that the first frame neither glides in from the origin nor sees a
    // move.
    before = after = wanted = shown = ObjectPlace();
    PhysicsWorld::Get().simulation.Add(*this);
}

// Frames and fixed steps do not keep time with each other; without this a walker would stand still every sixth frame.
void Body::Update() {
    // Has to come before Show, which would otherwise blend from places that the object has already
    // left.
    FollowObject();
    Show(Time::FixedStepProgress());
}

void Body::Validate(ContentReport& report) {
    if (mass <= 0) report.Problem("a Body needs a mass above 0");
}

Body::Place Body::ObjectPlace() const { return {object->Position().XY(), object->Angle()}; }

void Body::FollowObject() {
    const Place place = ObjectPlace();
    // Writing all four places makes it a jump, without a glide from the old spot. Position and
    // angle are judged apart, so turning an object does not disturb its motion. The negated test
    // lets a NaN count as a change.
    if (!(Distance(place.position, shown.position) < kLeastMove)) {
        before.position = after.position = wanted.position = shown.position = place.position;
    }
    if (!(std::abs(DeltaAngle(place.angle, shown.angle)) < kLeastTurn)) {
        before.angle = after.angle = wanted.angle = shown.angle = place.angle;
    }
}

void Body::Show(float progress) {
    // The angle goes the short way round: from 350 to 10 at progress 0.25 it is 10 - 20 * 0.75 =
    // -5, the same as 355.
    const Place place{Lerp(before.position, after.position, progress),
                      after.angle + DeltaAngle(after.angle, before.angle) * (1 - progress)};
    if (place.position != wanted.position) {
        object->SetPosition({wanted.position = place.position, object->Position().z});
        // Read back, since FollowObject compares with what the object reports, which may differ
        // slightly from what was asked.
        shown.position = object->Position().XY();
    }
    if (place.angle != wanted.angle) {
        object->SetAngle(wanted.angle = place.angle);
        shown.angle = object->Angle();
    }
}

}  // namespace roam
