/*
 * Checks a detector zone that raises an animator flag for an item inside it, and a room that sets
 * the darkness from its lamps. Both tests walk a table of switch settings. The detector is given
 * several steps to notice the cake, while the room's Update is called directly.
 */
#include "core/scene_config.h"
#include "items/item_detector.h"
#include "items/pressable.h"
#include "items/room.h"
#include "platform/animation/animator.h"
#include "support/item_scenes_test.h"

namespace roam {
namespace {

using FurnishingTest = ItemScenesTest;

TEST_F(FurnishingTest, ADetectorsSwitchesDecideWhenItsFlagIsUp) {
    // Each switch rules one state alone: upWhileHeld follows dragged, and upOnceLetGo follows
    // lying.
    const struct {
        bool dragged, lying, upWhileHeld, upOnceLetGo;
    } cases[] = {
        {true, false, true, false}, {false, true, false, true}, {true, true, true, true}, {false, false, false, false}};
    for (const auto& each : cases) {
        const Ref<Object> zone = Spawn(R"({name: zone, at: [15, 0], BoxCollider: {size: [3, 3], trigger: true},
            Animator: {controller: {params: {object0: false}, states: {idle: {}}}}, dollhouseItemDetector: {}})");
        dollhouseItemDetector& detector = *zone->Find<dollhouseItemDetector>();
        detector.itemsToDetect = {Cake().object};
        detector.detectDragged = each.dragged;
        detector.detectNonDraggedAsWell = each.lying;
        const auto isUpAfter = [&](Vec3 position, bool held) {
            Move(Cake(), position);
            // A cake locked by someone else counts as dragged, so the test needs no hand to hold
            // it.
            Cake().lockedByOther = held;
            Step(4);
            return zone->Find<Animator>()->GetBool("object0");
        };
        EXPECT_EQ(isUpAfter({15, 0}, true), each.upWhileHeld);
        EXPECT_EQ(isUpAfter({15, 0}, false), each.upOnceLetGo);
        EXPECT_FALSE(isUpAfter({0, 0}, true));
        EXPECT_FALSE(detector.detectedObject);
        zone->Destroy();
        Step();
    }
}

TEST_F(FurnishingTest, TheCurrentRoomsLampsSetHowDarkItIs) {
    SceneConfig& config = *Spawn("{name: tint, SceneConfig: {}}")->Find<SceneConfig>();
    const Ref<DollhouseRoom> room = Spawn(R"({name: room, DollhouseRoom: {roomDefaultLight: 0.2, lightSources: [lamp]},
        children: [{name: lamp, ActionIcon: {}}]})")
                                        ->Find<DollhouseRoom>();
    Step();
    Pressable& lamp = *room->lightSources[0];
    lamp.lightTintingPowerNight = 0.3f;
    lamp.lightTintingPowerDay = 0.4f;
    config.currentRoom = room;
    // At night the darkness is 1 less the room's light and the lit lamp's: 1 - 0.2 - 0.3 = 0.5, or
    // 0.8 with the lamp off. By day an unlit lamp gives its 0.4 and a lit one nothing.
    const struct {
        bool night, on;
        float darkness;
    } cases[] = {{true, true, 0.5f}, {true, false, 0.8f}, {false, true, 0}, {false, false, 0.4f}};
    for (const auto& each : cases) {
        config.useTinting = each.night;
        lamp.isActive = each.on;
        room->Update();
        EXPECT_NEAR(config.tintingPower, each.darkness, 1e-5);
    }
}

}  // namespace
}  // namespace roam
