/*
 * Checks a machine that makes a chosen food in a free slot, first alone and then with a peer in
 * the room. A press is a flag on a button's icon that takes effect when frames run, so the tests
 * step between choosing a food and pressing start. A finished run leaves the food in spawnedFood,
 * sets that slot's door flag and clears the choice, while a refused run keeps it. The peer test
 * delivers remote calls to the machine's view and checks that bad ones leave its state alone.
 */
#include "gadgets/food_machine.h"

#include "platform/animation/animator.h"
#include "platform/rooms/network_view.h"
#include "platform/rooms/rooms.h"
#include "player/hotspot.h"
#include "support/item_scenes_test.h"
#include "support/peer_room.h"

namespace roam {
namespace {

/// A machine of three foods in "den", with a button for each, two lights and a door for each slot.
constexpr const char* kKitchen = R"(
- {use: kit/stage}
- {use: kit/doll, at: [3, -7]}
- name: machine
  NetworkView: {}
  DollhouseFoodMachine:
    foods: [kit/cake, kit/thing, kit/cake]
    doors: [door_0, door_1, door_2]
    spawnPoints: [spot_0, spot_1, spot_2]
    foodButtons: [button_0, button_1, button_2]
    startButton: start
    greenLight: green
    redLight: red
  children:
    - {name: start, ActionIcon: {}, SpriteRenderer: {}}
    - {name: green, SpriteRenderer: {}}
    - {name: red, SpriteRenderer: {}}
    - {name: button_0, ActionIcon: {}}
    - {name: button_1, ActionIcon: {}}
    - {name: button_2, ActionIcon: {}}
    - {name: door_0, Animator: {controller: {switch: {click: {scaleY: 0.2}}}}}
    - {name: door_1, Animator: {controller: {switch: {click: {scaleY: 0.2}}}}}
    - {name: door_2, Animator: {controller: {switch: {click: {scaleY: 0.2}}}}}
    - {name: spot_0, at: [-2, -7]}
    - {name: spot_1, at: [0, -7]}
    - {name: spot_2, at: [2, -7]}
)";

class FoodMachineTest : public ItemScenesTest {
protected:
    FoodMachineTest() {
        AddContent("scenes/kitchen.yaml", kKitchen);
        Enter("kitchen");
    }

    static DollhouseFoodMachine& Machine() { return *Scenes::FindAll<DollhouseFoodMachine>().front(); }
    static void Press(const std::string& button) {
        Machine().object->FindChild(button)->Find<ActionIcon>()->isPressed = true;
    }
    /// Runs until the machine has made its food and is idle again.
    void Run(float seconds = 1.2f) { Step(static_cast<int>(seconds * 60)); }
};

TEST_F(FoodMachineTest, MakesTheChosenFoodBehindADoorThatTakingItFrees) {
    Press("button_1");
    Step();
    // The choice is an index into foods, counted from 0, so 1 is kit/thing; -1 means that nothing
    // is chosen.
    EXPECT_EQ(Machine().selectedFood, 1);
    Press("start");
    Run();
    // The slot is read back from the machine, so the test does not depend on which free one it
    // takes.
    const int slot = Machine().selectedSlot;
    ASSERT_TRUE(Machine().spawnedFood[slot]);
    EXPECT_EQ(Machine().spawnedFood[slot]->object->name, "thing(Clone)");
    EXPECT_TRUE(Machine().doors[slot]->GetBool("click"));
    EXPECT_EQ(Machine().selectedFood, -1) << "a run that made food clears the choice";

    Move(*Machine().spawnedFood[slot], {5, -7});
    Step();
    EXPECT_FALSE(Machine().spawnedFood[slot]);
    EXPECT_FALSE(Machine().doors[slot]->GetBool("click"));
}

TEST_F(FoodMachineTest, RefusesWhenEveryDoorIsFullAndKeepsTheChoice) {
    // Three runs fill the three slots, as nothing is taken away between them.
    for (int run = 0; run < 3; ++run) {
        Press("button_0");
        Step();
        Press("start");
        Run();
    }
    Press("button_2");
    Step();
    Press("start");
    // The refusal passes by itself, so it is looked for after two frames, before the longer run
    // below brings the machine back to IDLE.
    Step(2);
    EXPECT_EQ(Machine().machineState, DollhouseFoodMachine::REFUSED);
    Run();
    EXPECT_EQ(Machine().machineState, DollhouseFoodMachine::IDLE);
    EXPECT_EQ(Machine().selectedFood, 2);
}

/// This device hosts the kitchen, and a peer that may say anything has joined it.
class SharedFoodMachineTest : public FoodMachineTest {
protected:
    SharedFoodMachineTest() {
        // The base constructor has already entered the kitchen, so after the restart its content
        // and scene are set up once more. The hosting is checked with EXPECT because gtest's
        // ASSERT macros cannot be used in a constructor.
        Restart();
        AddContent("scenes/kitchen.yaml", kKitchen);
        Enter("kitchen");
        Room().bSinglePlayer = false;
        EXPECT_TRUE(room.HostWithPeer("ABCDE"));
    }

    void Call(const std::string& name, const std::vector<Json>& arguments) {
        const int view = Machine().object->Find<NetworkView>()->Id();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(room.Deliver(wire::RemoteCall{.view = view, .name = name, .arguments = wire::Pack(arguments)}));
    }

    PeerRoom room{*this};
};

TEST_F(SharedFoodMachineTest, APeersOutOfRangeOrUnmasterlyCallsChangeNothing) {
    const int machine = Machine().object->Find<NetworkView>()->Id();
    // Valid choices are 0 to 2. A sent -1 could not be told from the resting value of
    // selectedFood, so -2 is the negative number tried.
    const std::pair<std::string, std::vector<Json>> calls[] = {
        {"FoodMachineButton", {3}},  // beyond the three foods
        {"FoodMachineButton", {6}},  // beyond any machine
        {"FoodMachineButton", {-2}},       {"FoodMachineButton", {"one"}},
        {"FoodMachineButton", {}},         {"SyncFoodMachine", {0, machine}},  // only the master says what it made
        {"SyncFoodMachine", {9, machine}},
    };
    for (const auto& [name, arguments] : calls) {
        SCOPED_TRACE(name + Json::Array(arguments).Dump());
        Call(name, arguments);
        // Bad calls are dropped without logging an error.
        EXPECT_EQ(TakeErrors(), "");
        EXPECT_EQ(Machine().selectedFood, -1);
        EXPECT_EQ(Machine().machineState, DollhouseFoodMachine::IDLE);
        EXPECT_FALSE(Machine().spawnedFood[0]);
    }
    // The same call with a good argument shows that the refused ones failed for their arguments
    // and not for want of delivery.
    Call("FoodMachineButton", {2});
    EXPECT_EQ(Machine().selectedFood, 2) << "a choice within the foods is taken";
}

}  // namespace
}  // namespace roam
