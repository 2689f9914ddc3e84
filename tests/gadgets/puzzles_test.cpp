/*
 * Checks which pulled books open a statue head, how many planets count as lit and which animal a
 * shop computer shows after its arrows are pressed. The first two call functions on plain lists,
 * while the third spawns the computer and lets Step act on the presses.
 */
#include "gadgets/animals/petstore_computer.h"
#include "gadgets/puzzles/planets_puzzle.h"
#include "gadgets/puzzles/statue_head.h"
#include "player/hotspot.h"
#include "support/engine_test.h"

namespace roam {
namespace {

TEST(StatueHeadTest, OnlyTheSecondFourthAndSixthBooksOpenIt) {
    struct Case {
        std::vector<bool> pulled;
        bool opens;
    };
    // Indices 1, 3 and 5 must be pulled and the others not. A list of four has no index 5, so 1
    // and 3 are enough there.
    for (const Case& each : {Case{{false, true, false, true, false, true}, true},
                             Case{{false, true, false, true, true, true}, false},  // A fourth one too.
                             Case{{false, true, false, false, false, true}, false},
                             Case{{false, true, false, true}, true},  // Fewer books: those that exist.
                             Case{{true, true, false, true, false, true}, false}}) {
        EXPECT_EQ(DollhouseStatueHead::Opens(each.pulled), each.opens) << testing::PrintToString(each.pulled);
    }
}

TEST(PlanetsPuzzleTest, PlanetsCountFromTheFirstUpToOneThatIsOff) {
    EXPECT_EQ(planetsPuzzle::LitInARow({true, true, true, true, true, true, true, true, false}), 8);
    // Seven lit planets count for nothing while the first is off.
    EXPECT_EQ(planetsPuzzle::LitInARow({false, true, true, true, true, true, true, true}), 0);
    EXPECT_EQ(planetsPuzzle::LitInARow({true, true, false, true}), 2);
}

using PetstoreComputerTest = EngineTest;

TEST_F(PetstoreComputerTest, BothArrowsInOneFrameEndOnTheSameAnimal) {
    const Ref<Object> computer = Spawn(R"({name: computer, Animator: {controller: {once: {off: pop}}},
        DollhousePetstoreComputer: {computerScreen: screen, currentAnimal: [a, b, c], arrowPrev: prev, arrowFrwd: next},
        children: [{name: screen, children: [{name: a}, {name: b, active: false}, {name: c, active: false}]},
                   {name: prev, ActionIcon: {DoNotSave: true}}, {name: next, ActionIcon: {DoNotSave: true}}]})");
    const Ref<DollhousePetstoreComputer> shop = computer->Find<DollhousePetstoreComputer>();
    shop->arrowPrev->isPressed = true;
    Step();
    EXPECT_EQ(shop->i, 2) << "back from the first is the last";
    EXPECT_TRUE(computer->FindChild("screen/c")->IsActive());
    EXPECT_FALSE(computer->FindChild("screen/a")->IsActive());
    // Either order of handling leads back to 2: by way of 1 if back comes first, or by way of 0,
    // through the wrap, if forward does.
    shop->arrowPrev->isPressed = shop->arrowFrwd->isPressed = true;
    Step();
    EXPECT_EQ(shop->i, 2);
    EXPECT_FALSE(shop->arrowPrev->isPressed);
}

}  // namespace
}  // namespace roam
