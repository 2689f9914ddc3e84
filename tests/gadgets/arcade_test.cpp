/*
 * Plays the arcade and dispensing machines as a player and their animations would, and compares
 * what they leave in animators, sprites, colliders and surfaces. Each test spawns its machine from
 * a text whose child names fill the machine's references. It then sets a button's flag or fills a
 * surface and calls Update by hand, or calls directly the method that does the work. The steps of
 * a test build on one another: a prize still waiting or a choice already made is where the next
 * check starts, so their order matters.
 */
#include "gadgets/machines/basketball_machine.h"
#include "gadgets/machines/bear_machine.h"
#include "gadgets/machines/boombox.h"
#include "gadgets/machines/food_counter.h"
#include "gadgets/machines/prize_claw.h"
#include "gadgets/machines/ticket_claw.h"
#include "gadgets/vending_machine.h"
#include "items/item/dollhouse_item.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/scenes.h"
#include "player/hotspot.h"
#include "support/item_scenes_test.h"

namespace roam {
namespace {

class ArcadeTest : public ItemScenesTest {
protected:
    /// The throws that the machine's animator has been given, as the initials of "point", "almost_fail" and "fail".
    static std::string Throws(Animator& machine) {
        std::string throws;
        for (const char* outcome : Dollhouse_basketballmachine::kThrows) {
            // The three outcomes begin with different letters, so a single pending throw gives
            // "p", "a" or "f". The same outcome drawn twice still gives one letter: the length
            // counts the different outcomes, not the throws.
            if (machine.GetBool(outcome)) throws += outcome[0];
        }
        return throws;
    }
};

TEST_F(ArcadeTest, AHoopGameStartsAtTheFirstThrowLastsHalfAMinuteAndScoresOnlyThroughItsAnimation) {
    const Ref<Object> root =
        Spawn(R"({name: hoops, Animator: {controller: {params: {point: trigger, almost_fail: trigger,
        fail: trigger}}}, Dollhouse_basketballmachine: {button: throw, timerText: time, countText: score},
        children: [{name: throw, ActionIcon: {DoNotSave: true}}, {name: time, TextRenderer: {}},
                   {name: score, TextRenderer: {}}]})");
    Dollhouse_basketballmachine& machine = *root->Find<Dollhouse_basketballmachine>();
    Animator& animator = *root->Find<Animator>();
    ActionIcon& button = *root->FindChild("throw")->Find<ActionIcon>();
    // The tap is taken back after one Update, so that the frames which RunFor steps through later
    // do not find it still set and throw again.
    const auto tap = [&] {
        button.bTap = true;
        machine.Update();
        button.bTap = false;
    };

    tap();
    EXPECT_FLOAT_EQ(machine.TimeLeft(), 30);
    // Only the length is compared, because the test does not settle which of the three outcomes is
    // drawn.
    EXPECT_EQ(Throws(animator).size(), 1u) << "the first tap throws at once";
    machine.Reset();
    EXPECT_EQ(Throws(animator), "");

    // Three throws score nothing by themselves.
    for (int i = 0; i < 3; ++i) tap();
    EXPECT_FLOAT_EQ(machine.Counter(), 0);
    // Called here in place of the animation. The three throws above left the counter at 0, so the
    // 2 shown further down comes from these two calls alone.
    machine.AddPoint();
    machine.AddPoint();
    RunFor(27.3f);
    // The time is cut to whole seconds, not rounded: 30 - 27.3 leaves 2.7, which shows as "2"
    // where rounding would show "3".
    EXPECT_EQ(root->FindChild("time")->Find<TextRenderer>()->text, "2");
    EXPECT_EQ(root->FindChild("score")->Find<TextRenderer>()->text, "2");

    // Three more seconds go past the 2.7 that were left, so this also checks that the time stops
    // at 0 and does not turn negative.
    RunFor(3);
    EXPECT_FLOAT_EQ(machine.TimeLeft(), 0);
    EXPECT_FLOAT_EQ(machine.Counter(), 2) << "the score stays shown until the next game";
    // With the time run out, a tap begins a new game: the time goes from 0 back to 30 and the old
    // score of 2 is dropped.
    tap();
    EXPECT_FLOAT_EQ(machine.TimeLeft(), 30);
    EXPECT_FLOAT_EQ(machine.Counter(), 0);
}

TEST_F(ArcadeTest, TheTeddyDresserStopsAtBothEndsAndDressesOnlyATeddyOnItsPlate) {
    const Ref<Object> root = Spawn(R"({name: dresser, Dollhouse_bearmachine: {left_button: left, right_button: right,
        ok_button: ok, surface: plate, screen: screen, screenSprites: [emoji:ribbon, emoji:crown],
        bearClothes: [emoji:ribbon, emoji:crown]},
        children: [{name: left, ActionIcon: {DoNotSave: true}}, {name: right, ActionIcon: {DoNotSave: true}},
                   {name: ok, ActionIcon: {DoNotSave: true}, CircleCollider: {radius: 0.5, trigger: true}},
                   {name: plate, DollhouseSurface: {}}, {name: screen, SpriteRenderer: {}},
                   {name: teddy, children: [{name: outfit, SpriteRenderer: {}}]}]})");
    Dollhouse_bearmachine& machine = *root->Find<Dollhouse_bearmachine>();
    // Sets the flag that Update reads, without going through a touch. The press therefore reaches
    // the machine even when the button's collider is off.
    const auto press = [&](const char* button) {
        root->FindChild(button)->Find<ActionIcon>()->isPressed = true;
        machine.Update();
    };
    const Ref<SpriteRenderer> outfit = root->FindChild("teddy/outfit")->Find<SpriteRenderer>();

    // With two outfits the choice runs from 0 to 1. It starts at 0, where left changes nothing;
    // the first right moves it to 1 and the second leaves it there, so the screen shows the second
    // of screenSprites.
    press("left");
    EXPECT_EQ(machine.Chosen(), 0);
    press("right");
    press("right");
    EXPECT_EQ(machine.Chosen(), 1) << "it stops at the last outfit";
    EXPECT_EQ(root->FindChild("screen")->Find<SpriteRenderer>()->GetSprite().Path(), "emoji:crown");

    // The press is forced through the flag, so an empty plate must both switch the button's
    // collider off and leave the outfit without a sprite.
    press("ok");
    EXPECT_FALSE(root->FindChild("ok")->Find<Collider>()->IsEnabled()) << "nothing sits on the plate";
    EXPECT_FALSE(outfit->GetSprite());

    machine.surface->Occupy(root->FindChild("teddy"));
    press("ok");
    EXPECT_TRUE(root->FindChild("ok")->Find<Collider>()->IsEnabled());
    // The choice is still 1 from the presses above, which picks the second of bearClothes.
    EXPECT_EQ(outfit->GetSprite().Path(), "emoji:crown");
}

TEST_F(ArcadeTest, ACassetteRaisesTheFlagOfItsColourAndAnEmptySlotLowersThemAll) {
    const Ref<Object> root = Spawn(R"({name: player, Animator: {controller: {params: {red: false, blue: false,
        yellow: false}}}, Dollhouse_boombox: {attachSurface: slot}, children: [{name: slot, DollhouseSurface: {}}]})");
    Dollhouse_boombox& boombox = *root->Find<Dollhouse_boombox>();
    Animator& animator = *root->Find<Animator>();
    // Joins the raised flags in the fixed order red, blue, yellow. Comparing the whole text with
    // "b" thus also proves that the other two are down.
    const auto flags = [&] {
        return std::string(animator.GetBool("red") ? "r" : "") + (animator.GetBool("blue") ? "b" : "") +
               (animator.GetBool("yellow") ? "y" : "");
    };
    const Ref<Object> tape =
        Spawn("{name: tape, SpriteRenderer: {}, DollhouseItem: {category: casette, casetteType: blue}}");
    const Ref<Object> cake = Spawn("{name: cake, DollhouseItem: {}}");

    boombox.attachSurface->Occupy(tape);
    boombox.Update();
    EXPECT_EQ(flags(), "b");
    boombox.PutInsideRecorder();
    EXPECT_EQ(tape->Find<SpriteRenderer>()->sortingLayer, SortingLayer::Bg);

    // The cake takes the slot with no Free in between, so Update sees the occupant change from
    // tape to cake and never an empty slot, which would lower the flags.
    boombox.attachSurface->Occupy(cake);
    boombox.Update();
    EXPECT_EQ(flags(), "b") << "what is not a cassette changes nothing";

    boombox.attachSurface->Free();
    boombox.Update();
    EXPECT_EQ(flags(), "");
    // The slot is empty by now and the cake was the last thing in it, so the machine cannot find
    // the tape through its surface: it has to remember the cassette that it put behind.
    boombox.PullOutFromRecorder();
    EXPECT_EQ(tape->Find<SpriteRenderer>()->sortingLayer, SortingLayer::Default) << "taken out, it is in front again";
}

TEST_F(ArcadeTest, TheTicketClawWinsOnePrizeAtATimeAndKeepsTheTicketWhileOneWaits) {
    const Ref<Object> root = Spawn(R"({name: claw, Animator: {controller: {params: {object0: false, ticketIn: false,
        return: false}}}, dollhouse_claw_machine: {refDollhouseItem: den/cake_template, clawMachine: ., buttonDown: down,
        joystick: stick, buttonLeft: back, ticketslot: slot, spawnPosition: tray},
        children: [{name: down, CircleCollider: {}}, {name: stick, CircleCollider: {}}, {name: back, CircleCollider: {}},
                   {name: slot, CircleCollider: {}}, {name: tray, at: [2, 0]}]})");
    // Adding the template after the machine is spawned is early enough, since ToySpawn is the
    // first call here that makes a prize from it.
    AddContent("templates/den/cake_template.yaml", "{name: prize, DollhouseItem: {}}");
    dollhouse_claw_machine& claw = *root->Find<dollhouse_claw_machine>();
    Animator& animator = *root->Find<Animator>();

    claw.Update();
    EXPECT_FALSE(claw.joystick->IsEnabled()) << "no ticket: the controls are off";
    EXPECT_TRUE(claw.ticketslot->IsEnabled());

    // The animator's flag stands in for an inserted ticket. Update turns it into ticketIn and
    // swaps the colliders: the controls come on and the slot goes off while a ticket is in.
    animator.SetBool("object0", true);
    claw.Update();
    EXPECT_TRUE(claw.ticketIn);
    EXPECT_TRUE(claw.joystick->IsEnabled());
    EXPECT_FALSE(claw.ticketslot->IsEnabled());

    // Lowered before the win, so that a later Update does not read the same flag as another
    // ticket.
    animator.SetBool("object0", false);
    claw.ToySpawn();
    ASSERT_TRUE(claw.toyPlane);
    EXPECT_EQ(claw.toyPlane->Position(), claw.spawnPosition->Position());
    EXPECT_FALSE(claw.ticketIn);
    EXPECT_TRUE(animator.GetBool("return"));

    // A second win while the prize still lies in the tray makes none, and the ticket stays in.
    const Ref<Object> first = claw.toyPlane;
    claw.ticketIn = true;
    claw.ToySpawn();
    EXPECT_EQ(claw.toyPlane, first);
    EXPECT_TRUE(claw.ticketIn);

    // Nothing tells the machine that the prize was taken. Update has to notice it from the
    // position, here moved from the tray at x = 2 to x = 5, and only then lowers the return flag.
    first->SetPosition({5, 0, 0});
    claw.Update();
    EXPECT_FALSE(claw.toyPlaneOut);
    EXPECT_FALSE(animator.GetBool("return"));

    // A lost game uses up the ticket, unlike a win that a waiting prize blocks.
    claw.Fail();
    EXPECT_FALSE(claw.ticketIn);
    EXPECT_FALSE(animator.GetBool("ticketIn"));
}

TEST_F(ArcadeTest, ThePrizeClawDropsACopyOfThePrizeThatItShowed) {
    AddContent("templates/den/duck.yaml", "{name: duck, UniqueID: {}, DollhouseItem: {}}");
    const Ref<Object> root =
        Spawn(R"({name: claw, Dollhouse_Clawmachine: {targetObj: prize, targetSprites: [emoji:duck],
        balls: [den/duck], targetSpawn: tray}, children: [{name: prize, SpriteRenderer: {}}, {name: tray, at: [1, 0]}]})");
    Dollhouse_Clawmachine& claw = *root->Find<Dollhouse_Clawmachine>();
    // One index serves both targetSprites and balls, so the prize shown is the prize dropped. Each
    // list has a single entry here, which makes the random pick certain to be 0.
    claw.PickRandomBall();
    EXPECT_EQ(claw.Picked(), 0);
    EXPECT_EQ(claw.targetObj->GetSprite().Path(), "emoji:duck");
    claw.SpawnRandomBall();
    const Ref<Object> tray = root->FindChild("tray");
    std::vector<Ref<DollhouseItem>> prizes = Scenes::FindAll<DollhouseItem>();
    // The search covers the whole scene, which may hold items of its own. Matching the start of
    // the name finds the copy even if something is appended to it.
    std::erase_if(prizes, [](const Ref<DollhouseItem>& item) { return !item->object->name.starts_with("duck"); });
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_EQ(prizes[0]->object->Position(), tray->Position());
    EXPECT_FALSE(prizes[0]->object->IsWithin(root)) << "a prize is an item of the room, not a part of the machine";
    EXPECT_TRUE(prizes[0]->isSpawnedByUser);
}

TEST_F(ArcadeTest, TheHospitalDispenserChoiceStopsAtBothEndsAndAWaitingItemBlocksTheNext) {
    AddContent("templates/den/plaster.yaml", "{name: plaster, DollhouseItem: {}}");
    const Ref<Object> root = Spawn(R"({name: dispenser, DollhouseVendingNew: {itemList: [den/plaster, den/plaster],
        iconList: [emoji:adhesive-bandage, emoji:pill], panelIcon: panel, spawnPosition: spot, door: door,
        bHospital: true}, children: [{name: panel, SpriteRenderer: {}}, {name: spot}, {name: door, Animator: {controller: {params: {open: false}}}}]})");
    DollhouseVendingNew& machine = *root->Find<DollhouseVendingNew>();
    Step();
    // Two entries allow the choices 0 and 1: down at 0 stays there, and the second up stays at 1.
    // Both entries name the same template, so it is the icon that tells the choices apart.
    machine.ButtonDown();
    EXPECT_EQ(machine.Chosen(), 0);
    machine.ButtonUp();
    machine.ButtonUp();
    EXPECT_EQ(machine.Chosen(), 1);
    EXPECT_EQ(machine.panelIcon->GetSprite().Path(), "emoji:pill");

    machine.OnClick();
    ASSERT_TRUE(machine.dollhouseItem);
    const Ref<DollhouseItem> made = machine.dollhouseItem;
    machine.OnClick();
    EXPECT_EQ(machine.dollhouseItem, made) << "the first still waits at the spawn position";
    // Once the item has moved off, the next Update lets go of it, which frees the machine to
    // dispense again.
    made->JumpTo({3, 0, 0});
    machine.Update();
    EXPECT_FALSE(machine.dollhouseItem);
    EXPECT_FLOAT_EQ(made->targetAngle, 0);
}

TEST_F(ArcadeTest, TheFoodCounterPutsBackTheDishInTheOvenAndWaitsUntilItsLastFoodIsTaken) {
    AddContent("templates/den/soup.yaml", "{name: soup, DollhouseItem: {}}");
    const Ref<Object> root = Spawn(R"({name: counter, Dollhouse_Preschool_FoodMachine: {foodButtons: [soup_button],
        itemList: [den/soup], spawnPoint: spot, ovenSurface: oven}, children: [{name: soup_button},
        {name: spot, at: [2, 0]}, {name: oven, DollhouseSurface: {}}]})");
    Dollhouse_Preschool_FoodMachine& counter = *root->Find<Dollhouse_Preschool_FoodMachine>();
    DollhouseItem& dish = Cake();
    // Noted before the dish is moved, as this is the place to which the counter must return it.
    const Vec3 home = dish.object->Position();
    Move(dish, {9, -6, 0});
    counter.ovenSurface->Occupy(dish.object);

    counter.Press(0);
    const Ref<Object> first = counter.Waiting();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Position(), counter.spawnPoint->Position());
    // The oven is free as soon as the button is pressed, while the dish is given a second to
    // travel home before its position is compared.
    EXPECT_FALSE(counter.ovenSurface->occupiedBy);
    RunFor(1);
    EXPECT_EQ(dish.object->Position(), home) << "the dish went back to where it started";

    counter.Press(0);
    EXPECT_EQ(counter.Waiting(), first) << "the last food still waits";
    // The soup leaves the spot at x = 2, and it is the following Update, not the move itself, that
    // empties Waiting and lets a press serve again.
    first->SetPosition({5, -6, 0});
    counter.Update();
    EXPECT_FALSE(counter.Waiting());
    counter.Press(0);
    EXPECT_TRUE(counter.Waiting());
    // The first soup still lies where it was moved, so the press must make a new one and not bring
    // the old one back.
    EXPECT_NE(counter.Waiting(), first);
}

}  // namespace
}  // namespace roam
