/*
 * Checks gadgets that hand out or hold items. A gadget is spawned with kit templates to copy, its
 * animator parameters or fields are set by hand, frames are run, and the copies are counted by
 * name. A copy that was moved away still exists, so in the dispenser tests the count is the total
 * handed out so far, not what still waits. Gadgets notice a removal while frames run, so a step
 * has to come between taking an item and reading the result. The last two tests cover slots that
 * hold one piece and swap it.
 */
#include "gadgets/dispensers/garden_plot.h"
#include "gadgets/dispensers/mailbox.h"
#include "gadgets/dispensers/piggy_bank.h"
#include "gadgets/dispensers/pinata.h"
#include "gadgets/treehouse_slot.h"
#include "items/treehouse_store_slot.h"
#include "platform/animation/animator.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "support/item_scenes_test.h"

namespace roam {
namespace {

class DispensersTest : public ItemScenesTest {
protected:
    /// What is made from the kit's templates and stands at the top of the scene.
    static int Made(std::string_view name) {
        int count = 0;
        for (const Ref<DollhouseItem>& item : Scenes::FindAll<DollhouseItem>()) count += item->object->name == name;
        return count;
    }
    // One unit sideways is enough for a gadget to count its item as taken. The object must exist
    // and carry a DollhouseItem, as neither is checked here.
    static void TakeAway(const Ref<Object>& made) {
        made->Find<DollhouseItem>()->JumpTo(made->Position() + Vec3{1, 0, 0});
    }
};

TEST_F(DispensersTest, APinataGivesFourCandiesOneAfterAnotherAndMendsLater) {
    dollhouse_pinata& pinata =
        *Spawn(R"({name: pinata, Animator: {controller: {params: {object0: false, reset: trigger}}},
        dollhouse_pinata: {pinata: ., spawnPosition: spot, refDollhouseItem: kit/thing}, children: [{name: spot, at: [2, -7]}]})")
             ->Find<dollhouse_pinata>();
    Step(3);
    EXPECT_EQ(Made("thing(Clone)"), 0) << "not hit yet";
    EXPECT_TRUE(pinata.pinata->GetBool("reset")) << "a whole pinata is kept whole";
    // Cleared by hand, so that finding the trigger set at the end proves a new reset and not this
    // early one.
    pinata.pinata->ResetTrigger("reset");
    pinata.pinata->SetBool("object0", true);
    Step();
    EXPECT_EQ(Made("thing(Clone)"), 1) << "the first comes at once";
    Step(10);
    EXPECT_EQ(Made("thing(Clone)"), 1) << "the next waits until this one is taken";
    // Five removals for four candies: the last pass moves the fourth candy once more, and the
    // total must still be 4.
    for (int taken = 1; taken <= 5; ++taken) {
        TakeAway(pinata.candy);
        Step(2);
    }
    EXPECT_EQ(Made("thing(Clone)"), 4);
    EXPECT_EQ(pinata.candiesSpawned, 4);
    EXPECT_GE(pinata.timer, 55);
    EXPECT_LE(pinata.timer, 120);
    pinata.pinata->SetBool("object0", false);
    // 121 seconds outlasts the longest delay allowed above, so the pinata has mended whatever
    // delay it got.
    RunFor(121);
    EXPECT_EQ(pinata.candiesSpawned, 0);
    EXPECT_TRUE(pinata.pinata->GetBool("reset"));
}

TEST_F(DispensersTest, ALetterComesToAShutMailboxAfterHalfAMinuteAndNoneToAnOpenOne) {
    const Ref<Object> box = Spawn(R"({name: box, Animator: {controller: {params: {click: false, mail: trigger}}},
        dollhouse_mailbox: {refDollhouseItem: kit/thing, spawnPosition: slot}, children: [{name: slot, at: [0, -5]}]})");
    dollhouse_mailbox& mailbox = *box->Find<dollhouse_mailbox>();
    Animator& animator = *box->Find<Animator>();
    animator.SetBool("click", true);
    // 45 seconds is longer than a letter takes, so this also shows that time spent open does not
    // count: once shut, 29 seconds still bring nothing and 31 bring the letter.
    RunFor(45);
    EXPECT_EQ(Made("thing(Clone)"), 0) << "an open mailbox gets no letter";
    animator.SetBool("click", false);
    RunFor(29);
    EXPECT_EQ(Made("thing(Clone)"), 0);
    RunFor(2);
    EXPECT_EQ(Made("thing(Clone)"), 1);
    EXPECT_TRUE(animator.GetBool("mail"));
    EXPECT_TRUE(mailbox.letterIn);
    RunFor(400);
    EXPECT_EQ(Made("thing(Clone)"), 1) << "none while a letter waits";
    TakeAway(mailbox.letter);
    // The second letter has to come later than 179 seconds and within 361 seconds of the first
    // being taken. The count of 2 includes the first, which still lies in the scene.
    RunFor(179);
    EXPECT_EQ(Made("thing(Clone)"), 1);
    RunFor(182);
    EXPECT_EQ(Made("thing(Clone)"), 2);
}

TEST_F(DispensersTest, ACoinDropsIntoThePiggyBankOnceUntilTheBankBreaks) {
    const Ref<Object> shelf = Spawn(R"({name: shelf, children: [
        {use: kit/thing, name: pig, Animator: {controller: {params: {coin: trigger}}}, children: [
            {name: slot, UniqueID: {}, BoxCollider: {size: [1, 0.4]}, DollhouseSurface: {surfaceType: move, moveSpot: .}}]},
        {use: kit/thing, name: coin, at: [4, -7], dollhouse_coin: {piggy: pig, surfaces: [pig/slot]}}]})");
    const Ref<Object> bank = shelf->FindChild("pig");
    const Ref<Object> coin = shelf->FindChild("coin");
    DollhouseItem& item = *coin->Find<DollhouseItem>();
    Animator& pig = *bank->Find<Animator>();
    const Ref<DollhouseSurface> slot = bank->FindChild("slot")->Find<DollhouseSurface>();
    item.SetMoveSurface(slot);
    Step();
    EXPECT_TRUE(pig.GetBool("coin"));
    // A second drop could not be seen on a trigger that is still set, so it is cleared before the
    // next frames run.
    pig.ResetTrigger("coin");
    Step(3);
    EXPECT_FALSE(pig.GetBool("coin")) << "once";

    // Both ends of the link are checked, the coin's moveSurface and the slot's occupiedBy, since
    // the coin can only be placed afresh when neither still holds the other.
    bank->Find<DollhouseItem>()->isBroken = true;
    Step();
    EXPECT_FALSE(item.moveSurface);
    EXPECT_FALSE(slot->occupiedBy);
    EXPECT_FALSE(coin->Find<dollhouse_coin>()->inside);
    EXPECT_FALSE(slot->IsEnabled()) << "a broken bank takes no coin back";
    bank->Find<DollhouseItem>()->isBroken = false;
    item.SetMoveSurface(slot);
    Step();
    EXPECT_TRUE(pig.GetBool("coin")) << "released, it drops in again";
}

TEST_F(DispensersTest, AWateredPlotGrowsAPlantAndTheNextOnlyOnceItIsPicked) {
    const Ref<Object> plot =
        Spawn(R"({name: plot, Animator: {controller: {params: {watered: false, spawnOccupied: false}}},
        preschool_garden_watering: {flower: flower, plot: ., spawnPoint: spot, itemList: [kit/thing, kit/cake]},
        children: [{name: flower, Animator: {controller: {params: {watering: false}}}}, {name: spot, at: [-3, -7]}]})");
    preschool_garden_watering& garden = *plot->Find<preschool_garden_watering>();
    garden.flower->SetBool("watering", true);
    Step();
    EXPECT_TRUE(garden.plot->GetBool("watered"));
    // The argument is an index into itemList, counted from 0: 1 is the cake, and the 2 used
    // further down is just past the two entries.
    garden.SpawnPlant(1);
    EXPECT_EQ(garden.plant->name, "cake(Clone)");
    EXPECT_TRUE(garden.plot->GetBool("spawnOccupied"));
    Step(5);
    EXPECT_TRUE(garden.spawnOccupied) << "a plant that rests in the soil is not taken";
    TakeAway(garden.plant);
    Step();
    EXPECT_FALSE(garden.spawnOccupied);
    EXPECT_FALSE(garden.plot->GetBool("spawnOccupied"));

    garden.SpawnPlant(2);
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("no plant 2"));
    EXPECT_FALSE(garden.spawnOccupied);
}

TEST_F(DispensersTest, APressAtTheTopOfTheScreenGivesATreehouseSlotAnotherVariant) {
    const Ref<Object> beam =
        Spawn(R"({name: beam, TreehouseSlot: {slotResource: kit/thing, slotVariants: [kit/cake, kit/doll]}})");
    TreehouseSlot& slot = *beam->Find<TreehouseSlot>();
    Step();
    ASSERT_TRUE(slot.slotInstance);
    EXPECT_EQ(slot.slotInstance->Parent(), beam);
    // Press and release get a frame each, so the slot can see both. Heights are shares of the
    // screen counted from the bottom: 0.95 lies in the top tenth, 0.85 does not.
    const auto press = [&](float shareOfHeight) {
        const Vec2 point{640, shareOfHeight * static_cast<float>(Screen::Height())};
        InputFeed::FingerDown(0, point);
        Step();
        InputFeed::FingerUp(0, point);
        Step();
    };
    press(0.85f);
    EXPECT_EQ(slot.slotResource, "kit/thing") << "below the top tenth";
    press(0.95f);
    // Either variant may be picked, but the starting kit/thing is not among them, so a press that
    // worked always shows.
    EXPECT_THAT(slot.slotResource, testing::AnyOf("kit/cake", "kit/doll"));
    EXPECT_EQ(beam->ChildCount(), 1) << "the old one went";
}

TEST_F(DispensersTest, AStoreSlotWithoutSuchAPieceStaysEmpty) {
    TreehouseStoreSlot& place = *Spawn("{name: place, TreehouseStoreSlot: {}}")->Find<TreehouseStoreSlot>();
    // A piece that exists is put in first, so the empty slot at the end shows that a failed load
    // also removes the old piece.
    place.slotResource = "kit/thing";
    place.Refresh();
    ASSERT_TRUE(place.slotInstance);
    place.slotResource = "treehouse_store/generic/no_such_piece";
    place.Refresh();
    Step();
    EXPECT_FALSE(place.slotInstance);
    EXPECT_EQ(place.object->ChildCount(), 0);
}

}  // namespace
}  // namespace roam
