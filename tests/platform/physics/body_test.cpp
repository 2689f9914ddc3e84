/*
 * Checks triggers, contacts, layers and body movement by running the real engine on small scenes
 * written as text. Objects carry a diary component that notes each collision event, and tests
 * change the scene, let time run, and compare what was noted since the last look. Fixed steps come
 * 50 to the second while frames come 60, which several expected numbers depend on.
 */
#include "platform/physics/body.h"

#include "platform/physics/collision_listener.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "support/engine_test.h"

namespace roam {
namespace {

// Events are written as a sign and the other object's name: "+" for enter, "-" for exit, "!" for
// contact. Stays are only counted, as they come with every fixed step.
class CollisionDiary : public Component, public CollisionListener {
public:
    void OnTriggerEnter(Ref<Collider> other) override { text += "+" + other->object->name; }
    void OnTriggerStay(Ref<Collider>) override { ++stays; }
    void OnTriggerExit(Ref<Collider> other) override { text += "-" + other->object->name; }
    void OnContact(Ref<Collider> other) override { text += "!" + other->object->name; }

    std::string text;
    int stays = 0;
};
ROAM_COMPONENT(CollisionDiary);

class PhysicsStep : public EngineTest {
protected:
    /// What an object hears in that much time.
    std::string Heard(Ref<Object> object, float seconds = 0.1f) {
        RunFor(seconds);
        // Reading empties the diary, so each call returns just the events of its own stretch of
        // time.
        return std::exchange(object->Find<CollisionDiary>()->text, "");
    }
};

TEST_F(PhysicsStep, TriggersNeedNoBodyAndEveryEnterGetsItsExit) {
    Ref<Object> zone = Spawn("{name: zone, BoxCollider: {size: 2, trigger: true}, CollisionDiary: {}}");
    Ref<Object> cup = Spawn("{name: cup, at: [5, 0], CircleCollider: {}, CollisionDiary: {}}");
    Spawn("{name: table, at: [5, 0], BoxCollider: {size: 2}}");
    // The cup lies inside the table, but neither is a trigger nor has a body, so nothing is
    // reported.
    EXPECT_EQ(Heard(cup), "");
    cup->SetPosition({1.2f, 0});
    EXPECT_EQ(Heard(zone, 1), "+cup");
    EXPECT_NEAR(zone->Find<CollisionDiary>()->stays, 50, 1);
    cup->SetPosition({1.4f, 1.4f});
    // The zone's corner is at (1, 1), so the cup's centre is 0.4 * 1.41 = 0.57 away, more than its
    // radius of 0.5.
    EXPECT_EQ(Heard(zone), "-cup");
    EXPECT_EQ(Heard(cup), "+zone-zone");

    cup->SetPosition({});
    EXPECT_EQ(Heard(zone), "+cup");
    cup->SetActive(false);
    cup->SetActive(true);
    // Off and on again between two steps goes unnoticed; the next lines let a step pass while it
    // is off.
    EXPECT_EQ(Heard(zone), "");
    cup->SetActive(false);
    EXPECT_EQ(Heard(zone), "-cup");
    cup->SetActive(true);
    EXPECT_EQ(Heard(zone), "+cup");
    cup->Destroy();
    EXPECT_EQ(Heard(zone), "-cup");
}

// What was found of a pair that stands still is remembered, so each change to either must be seen afresh. Near the
// zone's corner their bounds overlap while they do not.
TEST_F(PhysicsStep, APairThatStandsStillIsTestedAgainWhenEitherMovesOrChangesShape) {
    Ref<Object> zone = Spawn("{name: zone, BoxCollider: {size: 2, trigger: true}, CollisionDiary: {}}");
    Ref<Object> tray = Spawn("{name: tray, at: [1.4, 1.4], children: [{name: cup, CircleCollider: {}}]}");
    EXPECT_EQ(Heard(zone), "");
    // The corner moves out to 1.2, which leaves 0.2 * 1.41 = 0.28 to the cup's centre, within its
    // radius.
    zone->Find<BoxCollider>()->SetSize({2.4f, 2.4f});
    EXPECT_EQ(Heard(zone, 1), "+cup");
    EXPECT_NEAR(zone->Find<CollisionDiary>()->stays, 50, 1);
    zone->Find<BoxCollider>()->SetSize({2, 2});
    EXPECT_EQ(Heard(zone), "-cup");
    // Only the parent moves, and the cup must follow: 0.3 * 1.41 = 0.42 is within the radius
    // again.
    tray->SetPosition({1.3f, 1.3f});
    EXPECT_EQ(Heard(zone), "+cup");
    tray->SetPosition({1.4f, 1.4f});
    EXPECT_EQ(Heard(zone), "-cup");
}

TEST_F(PhysicsStep, TheEndOfASceneReportsNoExits) {
    AddContent("scenes/bare.yaml", "[]");
    Spawn("{name: cup, CircleCollider: {}}");
    Ref<Object> zone = Spawn("{name: zone, BoxCollider: {size: 2, trigger: true}, CollisionDiary: {}}");
    zone->KeepAcrossScenes();
    EXPECT_EQ(Heard(zone), "+cup");
    LoadScene("bare");
    // The cup went with the old scene while the zone was kept, yet no "-cup" is heard, unlike
    // after Destroy.
    EXPECT_EQ(Heard(zone), "");
}

TEST_F(PhysicsStep, LayersKeptApartNeitherReportNorCollide) {
    AddContent("physics.yaml", "apart: {3: 4}");
    // The layer rules are content, added above, so the engine is started again to take them up.
    Restart();
    Spawn("{name: net, layer: 3, at: [0, -2], BoxCollider: {size: 2, trigger: true}}");
    Spawn("{name: rim, layer: 3, at: [0, -5], BoxCollider: {size: 1}}");
    Spawn("{name: floor, at: [0, -8], BoxCollider: {size: 2}}");
    Ref<Object> ball = Spawn("{name: ball, layer: 4, Body: {}, CircleCollider: {}, CollisionDiary: {}}");
    EXPECT_EQ(Heard(ball, 2), "!floor");
    ball->SetLayer(0);
    ball->SetPosition({});
    // On layer 0 the same fall passes through the trigger and ends on the rim, which it ignored
    // before.
    EXPECT_EQ(Heard(ball, 2), "+net-net!rim");
}

TEST_F(PhysicsStep, AThrownBallFliesByItsMassAndGravityAndReportsEachBounce) {
    Spawn("{name: floor, at: [0, -1.5], BoxCollider: {size: [100, 2]}}");
    Ref<Object> ball = Spawn(R"({name: ball, at: [0, 0.1, 3], Body: {mass: 2, gravityScale: 4}, CollisionDiary: {},
        children: [{name: skin, CircleCollider: {bounce: 0.5}}]})");
    ball->Find<Body>()->AddImpulse({0, 40});
    float top = 0;
    // The condition records the height and then yields false, so the run lasts its full 0.9
    // seconds.
    RunUntil([&] { return top = std::max(top, ball->Position().y), false; }, 0.9f);
    // An impulse of 40 on a mass of 2 gives a speed of 20, and 400 / 78.48 is a rise of about 5.1.
    EXPECT_NEAR(top, 20 * 20 / (2 * 4 * 9.81f), 0.2);
    // The ball lands after about 1.02 seconds and, at half the speed, again near 1.53. The third
    // bounce, near 1.79, falls after this stretch, which ends at 1.7.
    EXPECT_EQ(Heard(ball, 0.8f), "!floor!floor");
    Heard(ball, 3);
    ball->FindInChildren<CircleCollider>()->SetRadius(0.55f);
    EXPECT_EQ(Heard(ball, 1), "");
    // The floor's top is at -0.5, so a radius of 0.55 rests at 0.05. Growing while at rest is not
    // a new contact.
    EXPECT_NEAR(ball->Position().y, 0.05f, 0.02);
    EXPECT_EQ(ball->Position().z, 3);
}

TEST_F(PhysicsStep, AWalkerMovesEvenlyKeepsItsMirroringAndIsStoppedByAWall) {
    Ref<Object> wall = Spawn("{name: wall, at: [50, 0], BoxCollider: {size: 2}}");
    Ref<Object> walker = Spawn("{name: walker, Body: {gravityScale: 0, fixedRotation: true}, BoxCollider: {size: 1}}");
    walker->SetLocalScale({-1, 1, 1});
    walker->Find<Body>()->velocity = {6, 0};
    Step(3);
    for (int frame = 0; frame < 12; ++frame) {
        const float x = walker->Position().x;
        Step();
        // A speed of 6 is 0.12 for each fixed step but 0.1 for each frame, so the shown position
        // has to be smoothed between steps.
        EXPECT_NEAR(walker->Position().x - x, 0.1f, 1e-3);
    }
    wall->SetPosition({5, 0});
    RunFor(2);
    // The wall's near face is at 4, and half the walker's width is 0.5.
    EXPECT_NEAR(walker->Position().x, 3.5f, 0.03);
    EXPECT_EQ(walker->LocalScale().x, -1);
}

TEST_F(PhysicsStep, AFrozenBodyNeverDrifts) {
    // Uneven numbers for place and scale, so that repeated conversion between local and world
    // positions would show up as rounding drift.
    Ref<Object> shelf = Spawn("{name: shelf, at: [91.3, 7.7], scale: [0.33, 0.33]}");
    Ref<Object> chip = Spawn("{name: chip, Body: {}, BoxCollider: {size: 1, offset: [1, 2]}}", shelf);
    Ref<Body> body = chip->Find<Body>();
    body->angularVelocity = 90;
    RunFor(0.5f);
    EXPECT_GT(body->angularVelocity, 0);

    const std::function<void(bool)> freezers[] = {[](bool frozen) { Time::SetScale(frozen ? 0 : 1); },
                                                  [&](bool frozen) { body->SetEnabled(!frozen); },
                                                  [&](bool frozen) { body->SetKinematic(frozen); }};
    for (const auto& freeze : freezers) {
        freeze(true);
        // A few frames let the body settle into the frozen state before its place is noted.
        Step(3);
        const Vec3 place = chip->LocalPosition();
        const float angle = chip->LocalAngle();
        Step(200);
        // Compared exactly and not nearly, since even a tiny change per frame would add up.
        EXPECT_EQ(chip->LocalPosition().x, place.x);
        EXPECT_EQ(chip->LocalPosition().y, place.y);
        EXPECT_EQ(chip->LocalAngle(), angle);
        freeze(false);
        Step(10);
        // It falls again once released, so each way of freezing can also be undone.
        EXPECT_LT(chip->LocalPosition().y, place.y);
    }
}

}  // namespace
}  // namespace roam
