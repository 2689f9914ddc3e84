#include "platform/physics/simulation.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <utility>

#include "platform/physics/body.h"

namespace roam {
namespace {

constexpr float kGravity = -9.81f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kLeastMass = 1e-4f;
/// A collider that has moved less than this on its body has only rounding errors, and is not rebuilt.
constexpr float kSamePlace = 1e-3f;

/// Box2D aborts on what is not a number.
float Finite(float value) { return std::isfinite(value) ? value : 0; }
b2Vec2 ToBox2d(Vec2 vector) { return {Finite(vector.x), Finite(vector.y)}; }
Vec2 FromBox2d(b2Vec2 vector) { return {vector.x, vector.y}; }

bool IsNear(const Affine& a, const Affine& b) {
    return Distance(a.origin, b.origin) + Distance(a.xAxis, b.xAxis) + Distance(a.yAxis, b.yAxis) < kSamePlace;
}

void Place(b2Body& body, Vec2 position, float degrees) {
    const float angle = Finite(Radians(degrees));
    if (body.GetPosition() != ToBox2d(position) || body.GetAngle() != angle)
        body.SetTransform(ToBox2d(position), angle);
}

/// Spreads a mass evenly over a body's fixtures.
void Weigh(b2Body& body, float mass) {
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    data.I = data.mass > 0 ? data.I * mass / data.mass : mass;
    data.mass = mass;
    body.SetMassData(&data);
}

}  // namespace

/// A Body in Box2D's world.
struct Simulation::Rig {
    Ref<Body> body;
    b2Body* twin = nullptr;
};

/// A collider that is no trigger, in Box2D's world.
struct Simulation::Solid {
    /// Whatever its fixtures were made from, but for its place.
    struct Recipe {
        b2Body* carrier = nullptr;  ///< Null if no Body carries it.
        int formRevision = 0;
        int layer = 0;
        float bounce = 0, friction = 0;
        bool operator==(const Recipe&) const = default;
    };

    Collider* collider = nullptr;
    Recipe recipe;
    Affine onHolder;
    uint64_t placement = 0;    ///< Its entry's, when it was last put in place.
    b2Body* holder = nullptr;  ///< The carrier, or else a static body of its own.
    std::vector<b2Fixture*> fixtures;
    bool wanted = false;
};

class Simulation::Mirror : b2ContactFilter, b2ContactListener {
public:
    explicit Mirror(const LayerMatrix& layers) : layers(layers) {
        world.SetAllowSleeping(false);
        world.SetContactFilter(this);
        world.SetContactListener(this);
    }

    void Add(Body& body) {
        if (TwinOf(&body)) return;
        const b2BodyDef definition;
        rigs.push_back({&body, world.CreateBody(&definition)});
    }

    /// Makes the world hold just the enabled bodies and, if there are any, the solid colliders.
    void Match(const ColliderIndex& index) {
        const auto isOff = [](const Rig& rig) { return !rig.body || !rig.body->IsActiveAndEnabled(); };
        if (!std::ranges::all_of(rigs, isOff)) {
            // Both are kept by serial, so each solid is found where the last one left off rather than searched for.
            auto next = solids.begin();
            for (const auto& [serial, entry] : index.Entries()) {
                if (entry.collider->isTrigger || (entry.body && !entry.body->IsEnabled())) continue;
                const auto solid = solids.try_emplace(next, serial);
                Match(entry, solid->second);
                next = std::next(solid);
            }
        }
        for (auto solid = solids.begin(); solid != solids.end();) {
            const bool wanted = std::exchange(solid->second.wanted, false);
            if (!wanted) Dismantle(solid->second);
            solid = wanted ? std::next(solid) : solids.erase(solid);
        }
        std::erase_if(rigs, [&](const Rig& rig) {
            if (isOff(rig)) world.DestroyBody(rig.twin);
            return isOff(rig);
        });
    }

    std::vector<Meeting> Step(float seconds) {
        world.Step(seconds, kVelocityIterations, kPositionIterations);
        for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
            if (contact->IsTouching()) BeginContact(contact);
        }
        return std::exchange(contacts, {});
    }

    std::vector<Rig> rigs;

private:
    static const Solid& SolidOf(b2Fixture* fixture) {
        return *reinterpret_cast<const Solid*>(fixture->GetUserData().pointer);
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return (layers.MetBy(SolidOf(a).recipe.layer) & LayerBit(SolidOf(b).recipe.layer)) != 0;
    }

    /// Also notes a bounce that is over before the step ends.
    void BeginContact(b2Contact* contact) override {
        Collider* a = SolidOf(contact->GetFixtureA()).collider;
        Collider* b = SolidOf(contact->GetFixtureB()).collider;
        contacts.insert(contacts.end(), {{a, b}, {b, a}});
    }

    b2Body* TwinOf(const Body* body) const {
        if (!body) return nullptr;
        const auto rig = std::ranges::find_if(rigs, [body](const Rig& each) { return each.body == body; });
        return rig == rigs.end() ? nullptr : rig->twin;
    }

    void Match(const ColliderEntry& entry, Solid& solid) {
        Collider& collider = *entry.collider;
        const Solid::Recipe recipe{TwinOf(entry.body), entry.formRevision, collider.object->Layer(), collider.bounce,
                                   collider.friction};
        solid.wanted = true;
        // Most of what is solid stands still: one that has not moved since it was put in place, and is made as it was,
        // is where it was.
        if (solid.holder && solid.placement == entry.placement && solid.recipe == recipe) return;
        const Affine& transform = collider.object->WorldTransform();
        Affine onHolder{transform.xAxis, transform.yAxis, {}};
        if (recipe.carrier) {
            const Object& carrier = *entry.body->object;
            onHolder = Affine::From(carrier.Position().XY(), carrier.Angle()).Inverse() * transform;
        }
        if (!solid.holder || solid.recipe != recipe || !IsNear(solid.onHolder, onHolder)) {
            Dismantle(solid);
            solid = {&collider, recipe, onHolder};
            Assemble(solid);
        }
        if (!recipe.carrier) Place(*solid.holder, transform.origin, 0);
        solid.placement = entry.placement;
        solid.wanted = true;
    }

    void Assemble(Solid& solid) {
        b2BodyDef fixed;
        fixed.position = ToBox2d(solid.collider->object->Position().XY());
        solid.holder = solid.recipe.carrier ? solid.recipe.carrier : world.CreateBody(&fixed);
        const Figure figure(solid.collider->LocalOutline(), solid.onHolder);
        for (const auto& piece : figure.Pieces()) {
            // The solver needs the thin skin round polygons that queries do without.
            if (piece->GetType() == b2Shape::e_polygon) piece->m_radius = b2_polygonRadius;
            b2FixtureDef definition;
            definition.shape = piece.get();
            definition.density = 1;
            definition.friction = solid.recipe.friction;
            definition.restitution = solid.recipe.bounce;
            definition.userData.pointer = reinterpret_cast<uintptr_t>(&solid);
            solid.fixtures.push_back(solid.holder->CreateFixture(&definition));
        }
    }

    void Dismantle(const Solid& solid) {
        for (b2Fixture* fixture : solid.fixtures) solid.holder->DestroyFixture(fixture);
        if (solid.holder && !solid.recipe.carrier) world.DestroyBody(solid.holder);
    }

    const LayerMatrix& layers;
    b2World world{b2Vec2(0, kGravity)};
    std::map<uint64_t, Solid> solids;  ///< By serial.
    std::vector<Meeting> contacts;
};

Simulation::Simulation(const LayerMatrix& layers) : mirror(std::make_unique<Mirror>(layers)) {}

Simulation::~Simulation() = default;

void Simulation::Add(Body& body) { mirror->Add(body); }

std::vector<Meeting> Simulation::Step(ColliderIndex& index, float seconds) {
    index.Survey();
    mirror->Match(index);
    if (mirror->rigs.empty()) return {};
    for (Rig& rig : mirror->rigs) Push(rig);
    std::vector<Meeting> contacts = mirror->Step(seconds);
    for (const Rig& rig : mirror->rigs) Pull(rig);
    return contacts;
}

void Simulation::Push(Rig& rig) {
    Body& body = *rig.body;
    b2Body& twin = *rig.twin;
    body.FollowObject();
    twin.SetType(body.kinematic ? b2_kinematicBody : b2_dynamicBody);
    twin.SetFixedRotation(body.fixedRotation);
    Place(twin, body.after.position, body.after.angle);
    Weigh(twin, std::max(body.mass, kLeastMass));
    twin.SetGravityScale(body.gravityScale);
    twin.SetLinearDamping(body.damping);
    twin.SetAngularDamping(body.angularDamping);
    twin.SetLinearVelocity(ToBox2d(body.velocity));
    twin.SetAngularVelocity(body.fixedRotation ? 0 : Finite(Radians(body.angularVelocity)));
    twin.SetAwake(true);
}

void Simulation::Pull(const Rig& rig) {
    Body& body = *rig.body;
    body.velocity = FromBox2d(rig.twin->GetLinearVelocity());
    body.angularVelocity = Degrees(rig.twin->GetAngularVelocity());
    body.before = body.after;
    // Only real changes are taken over: the way through Box2D's centre of mass and radians does not come back exactly.
    const Vec2 position = FromBox2d(rig.twin->GetPosition());
    if (position != body.after.position) body.after.position = position;
    if (body.angularVelocity != 0) body.after.angle = Repeat(Degrees(rig.twin->GetAngle()), 360);
    body.Show(1);
}

}  // namespace roam
