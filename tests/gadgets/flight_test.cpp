/*
 * Checks gadgets that move by themselves: a drone, a rocket, a floor robot and a walking figure.
 * Their scenes are written as text and entered by the fixture's constructor; the tests then set
 * fields or call the press handlers directly, let frames run, and read back positions, speeds and
 * animator flags. Expected numbers follow from the motion or from limits in the scene text, so
 * changing a width or a starting place there changes what the tests must expect. Where a gadget
 * picks its goals by chance, the tests check bounds instead of exact places.
 */
#include <cmath>

#include "gadgets/drone.h"
#include "gadgets/drone_controller.h"
#include "gadgets/rocket.h"
#include "gadgets/roomba.h"
#include "items/depth_sorter.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "player/follow_cam.h"
#include "player/hotspot.h"
#include "support/item_scenes_test.h"

namespace roam {
namespace {

// Inactive objects are included because the drone's controls and its ui start switched off.
// Callers use the result unchecked, so the name has to be in the scene.
Ref<Object> Named(const std::string& name) { return Scenes::FindByName(name, Inactive::Include); }

/// A room 48 wide with a drone on its floor, its remote and flight controls, and a door that stands open.
constexpr const char* kHangar = R"(
- {use: kit/stage}
- {use: kit/doll, at: [3, -7]}
- {name: walls, DollhouseRoom: {minX: 0, maxX: 48}}
- {use: kit/thing, name: drone, at: [10, -7], Animator: {controller: {params: {isFlying: false, isTapped: false}}}}
- {use: kit/thing, name: remote, at: [14, -7], dollhouse_drone_controller: {scriptToActivate: controls, drone: drone}}
- {name: door, BoxCollider: {trigger: true}, Animator: {controller: {params: {click: true}}}}
- {name: ui, active: false}
- name: controls
  active: false
  Dollhouse_drone: {gameUI: ui, drone: drone, room: walls, door: door, buttonSound: beep, activateSound: beep}
  children: [{name: beep, SoundSource: {sound: fx/beep, autoplay: false}}]
)";

class DroneTest : public ItemScenesTest {
protected:
    DroneTest() {
        AddContent("scenes/hangar.yaml", kHangar);
        Enter("hangar");
    }

    static Dollhouse_drone& Controls() { return *Named("controls")->Find<Dollhouse_drone>(); }
    static Object& Drone() { return *Named("drone"); }
    // Taking the remote in hand starts the flight. The step lets the controls run a frame before a
    // test sets their speed or presses an arrow.
    void TakeOff() {
        Named("remote")->Find<dollhouse_drone_controller>()->InHand();
        Step();
    }
};

TEST_F(DroneTest, HeldUpItSpeedsTowardTenAndIsHeldBelowTheCeiling) {
    TakeOff();
    Controls().UpClicked();
    RunFor(1);
    // Twenty a second gained, twice its speed lost: ten is where the two meet, and after a second it is near 8.6.
    EXPECT_NEAR(Controls().velocityy, 10 * (1 - std::exp(-2.0f)), 0.3f);
    // Four seconds in all are enough to reach the ceiling. Near it the arrow adds nothing more
    // while the drag goes on, so the speed sinks well below ten.
    RunFor(3);
    EXPECT_FLOAT_EQ(Drone().Position().y, Dollhouse_drone::kHighest);
    EXPECT_LT(Controls().velocityy, 5) << "above 5.5 the arrow no longer pushes it";
    EXPECT_TRUE(Drone().Find<Animator>()->GetBool("isFlying"));
}

TEST_F(DroneTest, LetGoItGlidesHalfItsSpeedFurther) {
    TakeOff();
    // With twice its speed lost each second, a start of 10 carries it 10 / 2 = 5 further, from 10
    // to 15. After 6 seconds 10 * e^-12 is left, far below 0.01.
    Controls().velocityx = 10;
    RunFor(6);
    EXPECT_NEAR(Drone().Position().x, 15, 0.2f);
    EXPECT_NEAR(Controls().velocityx, 0, 0.01f);
}

TEST_F(DroneTest, ItGlidesNoFurtherThanTheWalls) {
    TakeOff();
    // From 44 a free glide would end at 49, so here the wall decides: the drone stops 1.5 short of
    // maxX, at 46.5. The -200 below would carry it 100 to the left, and it is held 1.5 from minX.
    Drone().Find<DollhouseItem>()->JumpTo({44, 0, 0});
    Controls().velocityx = 10;
    RunFor(3);
    EXPECT_FLOAT_EQ(Drone().Position().x, 46.5f);
    Controls().velocityx = -200;
    RunFor(5);
    EXPECT_FLOAT_EQ(Drone().Position().x, 1.5f);
}

TEST_F(DroneTest, AnArrowAtItsLimitSoundsButAddsNoSpeed) {
    TakeOff();
    Drone().Find<DollhouseItem>()->JumpTo({45, 0, 0});  // Beyond the right limit, 48 - 5.5.
    Controls().RightClicked();
    Step();
    EXPECT_TRUE(Named("controls/beep")->Find<SoundSource>()->IsPlaying());
    EXPECT_FLOAT_EQ(Controls().velocityx, 0);
    Controls().RightClick();
    // Tried from the same spot beyond the limit, to show that only one direction is blocked and
    // the drone cannot get stuck there.
    Controls().LeftClicked();
    Step();
    EXPECT_LT(Controls().velocityx, 0) << "the other way it flies";
}

TEST_F(DroneTest, TakingTheRemoteFromTheHandEndsTheFlightAndTheDoorStaysShut) {
    TakeOff();
    EXPECT_TRUE(Named("ui")->IsActive());
    EXPECT_FALSE(Drone().Find<Collider>()->IsEnabled());
    EXPECT_TRUE(Drone().Find<depthsortobject>()->alwaysOnTop);
    EXPECT_FALSE(Named("door")->Find<Animator>()->GetBool("click")) << "an open door is shut for the flight";
    EXPECT_FALSE(Named("door")->Find<Collider>()->IsEnabled());
    // A second of climbing gives the drone a height to fall from. It also leaves the up arrow
    // held, so ending the flight has to clear UpPointerDown itself.
    Controls().UpClicked();
    RunFor(1);

    Named("remote")->Find<dollhouse_drone_controller>()->OutHand();
    Step();
    EXPECT_FALSE(Named("ui")->IsActive());
    EXPECT_TRUE(Drone().Find<Collider>()->IsEnabled());
    EXPECT_FALSE(Drone().Find<depthsortobject>()->alwaysOnTop);
    EXPECT_FALSE(Drone().Find<Animator>()->GetBool("isFlying"));
    EXPECT_TRUE(Named("door")->Find<Collider>()->IsEnabled());
    EXPECT_FALSE(Named("door")->Find<Animator>()->GetBool("click")) << "it stays shut";
    EXPECT_FALSE(Controls().UpPointerDown);
    RunFor(2);
    EXPECT_LT(Drone().Position().y, -5) << "it fell to the floor";
}

TEST(RocketTest, LeansIntoItsFlightAndStandsUprightWhenStill) {
    struct Case {
        Vec3 velocity;
        float tilt;
    };
    // Angles are in degrees, and a lean to the right is negative. Level flight at 5 leans 45 and
    // not 90, and a straight fall turns the rocket right over to 180. A zero velocity has no
    // direction, so it needs an answer of its own, 0.
    const Case cases[] = {{{0, 0, 0}, 0}, {{5, 0, 0}, -45}, {{-5, 0, 0}, 45}, {{0, 5, 0}, 0}, {{0, -10, 0}, 180}};
    for (const Case& c : cases) {
        EXPECT_NEAR(DollhouseRocket::Tilt(c.velocity), c.tilt, 1e-3) << c.velocity.x << " " << c.velocity.y;
    }
}

/// Outdoors, where no room is, with a camera that may look from -20 to 20.
constexpr const char* kLawn = R"(
- {use: kit/stage, NetworkRoomManager: {isOutside: true}}
- {use: kit/doll, at: [3, -7]}
- {name: camera, at: [0, 0, -20], Camera: {}, FollowCam: {minX: -20, maxX: 20, minY: -10, maxY: 10}}
- name: rocket
  use: kit/thing
  at: [0, -7]
  DollhouseRocket: {smoke: smoke}
  children: [{name: smoke, ParticleEmitter: {sprites: "emoji:cloud", autoplay: false}}]
)";

class RocketFlightTest : public ItemScenesTest {
protected:
    RocketFlightTest() {
        AddContent("scenes/lawn.yaml", kLawn);
        Enter("lawn");
    }
    static DollhouseRocket& Rocket() { return *Named("rocket")->Find<DollhouseRocket>(); }
};

TEST_F(RocketFlightTest, OutdoorsItKeepsToTheCameraAndLandsAfterSixSeconds) {
    Named("rocket")->Find<DollhouseItem>()->isTapped = true;
    Step();
    // The flight lasts 6 seconds, and one frame of it has gone, which leaves about 5.98.
    EXPECT_GT(Rocket().flyTimer, 5.9f);
    EXPECT_FALSE(Named("rocket")->Find<Collider>()->IsEnabled());
    float least = 1e9f, most = -1e9f;
    // 300 frames are 5 seconds, so the rocket is still in flight at the end of the loop and its
    // goal is looked at on each frame.
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        least = std::min(least, Rocket().targetPos.x);
        most = std::max(most, Rocket().targetPos.x);
        EXPECT_GE(Rocket().targetPos.y, DollhouseRocket::kLowestGoal);
        EXPECT_LE(Rocket().targetPos.y, DollhouseRocket::kHighestGoal);
    }
    EXPECT_GE(least, -20);
    EXPECT_LE(most, 20);
    // A goal that never changed would pass the bounds above as well, so the spread is checked too.
    EXPECT_GT(most - least, 1) << "it has been given goals";
    EXPECT_GT(Named("rocket/smoke")->Find<ParticleEmitter>()->ParticleCount(), 0);
    // This brings the total to about 6.5 seconds, past the end of the flight. The timer has to
    // rest at 0 and not run on below it.
    RunFor(1.5f);
    EXPECT_FLOAT_EQ(Rocket().flyTimer, 0);
    EXPECT_TRUE(Named("rocket")->Find<Collider>()->IsEnabled());
}

/// A robot on a floor from 0 to 20, facing right, its switch on, and an apple just ahead of it.
constexpr const char* kFloor = R"(
- {use: kit/stage}
- {use: kit/doll, at: [3, -7]}
- {name: floor_area, PolygonCollider: {points: [[0, -8], [20, -8], [20, -6], [0, -6]], trigger: true}}
- {name: switch, ActionIcon: {isActive: true}}
- name: robot
  at: [6, -7]
  scale: [-1, 1]
  SpriteRenderer: {sprite: "emoji:red-apple"}
  roomba: {roombasurface: floor_area, linked_trigger: switch}
- {use: kit/thing, name: apple, at: [7.2, -7.2]}
)";

class RoombaTest : public ItemScenesTest {
protected:
    RoombaTest() {
        AddContent("scenes/floor.yaml", kFloor);
        Enter("floor");
        // Set again after entering, though the scene text says the same, so the tests do not
        // depend on what the icon does with the field as it starts.
        Named("switch")->Find<ActionIcon>()->isActive = true;
    }
    static roomba& Robot() { return *Named("robot")->Find<roomba>(); }
};

TEST_F(RoombaTest, TurnsBackFromAnItemAheadButNotPastTheFloorsEnd) {
    // The distance from the robot's middle to the farthest point it feels: half its sprite plus
    // kReach. Both turning points below are multiples of it.
    const float width = Named("robot")->Find<SpriteRenderer>()->Bounds().Width() / 2 + roomba::kReach;
    struct Case {
        const char* what;
        float x;
        float turnsTo;
    };
    // The floor begins at 0. From 6, two of these widths back still lie on it; from 1.5 they would
    // lead past its end, so the goal is held half a width inside.
    const Case cases[] = {{"far from the end: twice its reach back", 6, 6 - 2 * width},
                          {"near the end: half its reach from it", 1.5f, width / 2}};
    for (const Case& c : cases) {
        // Its eye is half its height up, where the apple stands in its way.
        Named("apple")->Find<DollhouseItem>()->JumpTo({c.x + width, -7.2f, 0});
        // Both cases use the same robot, so its place, facing, goals and timer are set anew;
        // otherwise the turn made in the first case would carry over into the second.
        Named("robot")->SetPosition({c.x, -7, 0});
        Named("robot")->SetLocalScale({-1, 1, 1});  // Facing right.
        Robot().targetPosition = {c.x, -7, 0};
        Robot().mainTarget = {19, -7, 0};
        Robot().time_ = 1;
        Step();
        EXPECT_NEAR(Robot().mainTarget.x, c.turnsTo, 1e-3) << c.what;
    }
}

TEST_F(RoombaTest, ASpotOffItsFloorIsDrawnAgainWithoutMoving) {
    // The floor shrinks to a square 0.2 wide around the robot's place, so a spot drawn from the
    // wide area will hardly ever fall on it.
    Named("floor_area")
        ->Find<PolygonCollider>()
        ->SetPoints({{5.9f, -7.1f}, {6.1f, -7.1f}, {6.1f, -6.9f}, {5.9f, -6.9f}});
    // Without the apple, no item ahead can give the robot a new goal.
    Named("apple")->SetActive(false);
    // Where it has gone on the wide floor while the scene was entered is up to chance.
    Named("robot")->SetPosition({6, -7, 0});
    // Both goals start where the robot stands, so a changed mainTarget would mean that a spot off
    // the floor was accepted.
    Robot().targetPosition = Robot().mainTarget = Named("robot")->Position();
    RunFor(1);
    EXPECT_EQ(Named("robot")->Position(), Vec3(6, -7, 0));
    EXPECT_EQ(Robot().mainTarget, Vec3(6, -7, 0));

    Named("switch")->Find<ActionIcon>()->isActive = false;
    // The wide floor is back, so there are spots to go to again and only the switch can explain
    // that the robot stays.
    Named("floor_area")->Find<PolygonCollider>()->SetPoints({{0, -8}, {20, -8}, {20, -6}, {0, -6}});
    RunFor(1);
    EXPECT_EQ(Named("robot")->Position(), Vec3(6, -7, 0)) << "switched off, it stays";
}

/// A walking figure, and before it whatever a case puts there.
constexpr const char* kWalk = R"(
- {use: kit/stage}
- {use: kit/doll, at: [-5, -7]}
- name: figure
  use: kit/thing
  at: [0, 0]
  Animator: {controller: {params: {interrupt: trigger}}}
  astronaut: {host: ., linkedAnimator: .}
)";

class AstronautTest : public ItemScenesTest {
protected:
    AstronautTest() {
        AddContent("scenes/walk.yaml", kWalk);
        Enter("walk");
    }
};

TEST_F(AstronautTest, OnlySomethingSolidOnTheFirstLayerAheadInterruptsIt) {
    struct Case {
        const char* what;
        const char* obstacle;
        bool interrupts;
    };
    // It looks a third of (3, -5) ahead: at (1, -1.65).
    const Case cases[] = {
        {"a wall", "{name: wall, at: [1, -1.65], BoxCollider: {size: [0.5, 0.5]}}", true},
        {"a trigger", "{name: zone, at: [1, -1.65], BoxCollider: {size: [0.5, 0.5], trigger: true}}", false},
        {"an item", "{name: ball, layer: 8, at: [1, -1.65], BoxCollider: {size: [0.5, 0.5]}}", false},
        {"a wall behind it", "{name: back, at: [-1, -1.65], BoxCollider: {size: [0.5, 0.5]}}", false}};
    for (const Case& c : cases) {
        const Ref<Object> obstacle = Spawn(c.obstacle);
        Step();
        const Ref<Animator> animator = Named("figure")->Find<Animator>();
        EXPECT_EQ(animator->GetBool("interrupt"), c.interrupts) << c.what;
        // The obstacle goes first and a frame passes before the trigger is cleared. In the other
        // order the figure could set it again, and the next case would start with it raised.
        obstacle->Destroy();
        Step();
        animator->ResetTrigger("interrupt");
    }
}

}  // namespace
}  // namespace roam
