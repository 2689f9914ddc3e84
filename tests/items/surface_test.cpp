/*
 * Tests the surfaces that hold items: one closes its collider while occupied, an elevator passes
 * its rider on, and a tap refills what stands under it. Occupation is noted on both sides, as the
 * surface's occupant and as the item's reference to the surface, and a step brings the two into
 * line.
 */
#include "platform/physics/collider.h"
#include "support/item_scenes_test.h"

namespace roam {
namespace {

using SurfaceTest = ItemScenesTest;

TEST_F(SurfaceTest, IsClosedWhileOccupiedAndOpensWhenItsOccupantIsGone) {
    const Ref<DollhouseSurface> table = Surface("den/table");
    Cake().placedOnSurface = table;
    table->Occupy(Cake().object);
    Step();
    EXPECT_FALSE(table->object->Find<Collider>()->IsEnabled());

    // Clears only the item's side. The surface has to notice during the step and free itself.
    Cake().placedOnSurface = nullptr;
    Step();
    EXPECT_FALSE(table->isOccupiedSitting);
    EXPECT_TRUE(table->object->Find<Collider>()->IsEnabled());

    table->Occupy(Cake().object);
    Cake().placedOnSurface = table;
    Cake().object->Destroy();
    Step(2);
    EXPECT_FALSE(table->isOccupiedSitting) << "a destroyed occupant must not block it for good";
}

TEST_F(SurfaceTest, AnElevatorHandsItsRiderToTheOtherEnd) {
    const Ref<DollhouseSurface> below = Surface("den/table");
    const Ref<DollhouseSurface> above = below->targetSurface = Surface("den/hook");
    // With no rider, the switch must not mark the other end as occupied.
    below->ElevatorSwitchRoom();
    EXPECT_FALSE(above->isOccupiedSitting);

    below->Occupy(Cake().object);
    below->ElevatorSwitchRoom();
    EXPECT_FALSE(below->isOccupiedSitting);
    EXPECT_EQ(above->occupiedBy, Cake().object);
    EXPECT_EQ(Cake().attachedToSurface, above);
    EXPECT_EQ(Cake().object->Position(), above->object->Position());
}

TEST_F(SurfaceTest, RefillsWhatStandsUnderItsCentre) {
    Cake().TakeFrame(2);
    // The tap is put at (1, -7), where the cake stands undragged, and the frame has to go from 2
    // back to 0.
    Spawn("{name: tap, at: [1, -7], DollhouseSurface: {refillNonDraggedAsWell: true}}");
    EXPECT_TRUE(RunUntil([] { return Cake().currentSprite == 0; }, 2));
}

}  // namespace
}  // namespace roam
