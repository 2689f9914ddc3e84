/*
 * Checks which components hear of an item's events, and in what order. A recorder component writes
 * each event down as text and is put on items, their parents, surfaces, dolls and bystanders. The
 * tests then drive the item and compare the lists, where the ending of a line tells whether the
 * event belonged to the recorder's own object. The recorder can also hold its item in place and be
 * called by a method name.
 */
#include "items/hooks.h"

#include "items/item/item_test.h"
#include "platform/scene/type.h"

namespace roam {

/// Writes down what it hears, with whose event it was: "own", or the name of the other item.
class HookRecorder : public Component, public ItemListener, public SceneResetListener {
public:
    // What is named here can be reached by text: `holds` from the YAML of a spawned object, and
    // `Note` through CallDescribed.
    static void Describe(Type<HookRecorder>& type) {
        type.Field("holds", &HookRecorder::holds);
        type.Method("Note", &HookRecorder::Note);
    }

    void Note(int number) { heard.push_back(Concat("note ", number)); }

    void OnSceneReset() override { heard.emplace_back("scene reset"); }
    void OnItemTaken(DollhouseItem& item) override { Hear("taken", item); }
    // The answer is true in every case, yet both the item and the board below it are expected to
    // hear of the same drag, so one listener's yes must not keep the event from the others.
    bool OnItemHeldOver(DollhouseItem& item, Object& below, Vec2) override {
        Hear(Concat("held over ", below.name), item);
        return true;
    }
    void OnItemDroppedOn(DollhouseItem& item, Object& below) override { Hear(Concat("dropped on ", below.name), item); }
    void OnItemPutInHand(DollhouseItem& item, DollhouseItem&) override { Hear("put in hand", item); }
    void OnItemTakenFromHand(DollhouseItem& item, DollhouseItem&) override { Hear("taken from hand", item); }
    void OnItemReset(DollhouseItem& item) override { Hear("reset", item); }
    // Speaks only for the item on its own object, so a recorder elsewhere cannot pin a foreign
    // item.
    bool HoldsItemInPlace(const DollhouseItem& item) const override { return holds && item.object == object; }

    bool holds = false;
    std::vector<std::string> heard;

private:
    // An event of the recorder's own object stays bare, as "reset"; one of another object gets its
    // name, as "reset of cake". This is how a test tells the two apart.
    void Hear(const std::string& what, const DollhouseItem& item) {
        heard.push_back(Concat(what, item.object == object ? "" : Concat(" of ", item.object->name)));
    }
};
ROAM_COMPONENT(HookRecorder);

namespace {

using HooksTest = ItemTest;

// Three recorders hear one attach and one detach: on the cake, on the shelf that is its parent and
// on the doll. Exact lists are compared, so an event delivered twice fails as well.
TEST_F(HooksTest, AnItemTellsItselfWhatAboveItAndTheDollThatHoldsIt) {
    const Ref<Object> shelf = Spawn("{name: shelf, HookRecorder: {}}");
    const auto cake = Item("ball", {0, 0}, "name: cake, HookRecorder: {}");
    cake->object->SetParent(shelf);
    const auto doll = Doll();
    const Ref<HookRecorder> hand = doll->object->Add<HookRecorder>();

    doll->AttachItemToDoll(cake, 0, false);
    cake->DetachItemFromDoll(false);

    EXPECT_THAT(cake->object->Find<HookRecorder>()->heard, testing::ElementsAre("put in hand", "taken from hand"));
    EXPECT_THAT(shelf->Find<HookRecorder>()->heard,
                testing::ElementsAre("put in hand of cake", "taken from hand of cake"));
    EXPECT_THAT(hand->heard, testing::ElementsAre("put in hand of cake", "taken from hand of cake"));
}

TEST_F(HooksTest, ASurfaceHearsWhatIsDroppedOnIt) {
    const auto table = Surface("table", "HookRecorder: {}");
    const auto ball = Item("ball", {0, 3}, "HookRecorder: {}");
    Drop(ball, {0, 1});
    // Stops here if the ball did not land on the table, since the events would then belong to some
    // other surface. The lists are searched and not compared whole, because Drop also lifts the
    // ball and may cause further events.
    ASSERT_EQ(ball->placedOnSurface, table);
    EXPECT_THAT(ball->object->Find<HookRecorder>()->heard,
                testing::Contains(Concat("dropped on ", table->object->name)));
    EXPECT_THAT(table->object->Find<HookRecorder>()->heard,
                testing::Contains(Concat("dropped on ", table->object->name, " of ", ball->object->name)));
}

TEST_F(HooksTest, WhatADraggedItemIsOverHearsOfIt) {
    const Ref<Object> board = Spawn("{name: board, at: [5, 0], BoxCollider: {size: [2, 2]}, HookRecorder: {}}");
    const auto ball = Item("ball", {0, 3}, "name: ball, HookRecorder: {}");
    // Puts the ball at the centre of the board and lets a frame pass before the single drag call,
    // which must give one event on each side.
    ball->JumpTo({5, 0});
    Step();
    ball->OnDrag();
    EXPECT_THAT(board->Find<HookRecorder>()->heard, testing::ElementsAre("held over board of ball"));
    EXPECT_THAT(ball->object->Find<HookRecorder>()->heard, testing::ElementsAre("held over board"))
        << "not over itself";
}

TEST_F(HooksTest, AListenerCanHoldAnItemWhereItStands) {
    const auto ball = Item("ball", {0, 3}, "HookRecorder: {holds: true}");
    Surface("floor", "at: [0, -6], with: {width: 20}");
    ball->JumpTo({2, 2});
    // Marks the ball as away from home before the drop. While its listener holds it, it must stay
    // in mid-air at {2, 2}; once released, the same call has to send it elsewhere.
    ball->isAtOriginalPlace = false;
    ball->DropToGround();
    EXPECT_EQ(ball->targetPosition, Vec3(2, 2));

    ball->object->Find<HookRecorder>()->holds = false;
    ball->DropToGround();
    EXPECT_NE(ball->targetPosition, Vec3(2, 2));
}

// The item hears its own reset before that of the whole scene, so a machine that acts on the scene
// reset finds the items already put back. The machine hears nothing of the ball's reset, as it is
// neither its parent nor part of it.
TEST_F(HooksTest, ASceneResetReachesMachinesAfterTheItems) {
    const auto ball = Item("ball", {0, 3}, "HookRecorder: {}");
    const Ref<Object> machine = Spawn("{name: machine, HookRecorder: {}}");
    ball->JumpTo({4, 1});
    manager->ResetSceneForGuest();
    EXPECT_THAT(ball->object->Find<HookRecorder>()->heard, testing::ElementsAre("reset", "scene reset"));
    EXPECT_THAT(machine->Find<HookRecorder>()->heard, testing::ElementsAre("scene reset"));
}

TEST_F(HooksTest, ADescribedMethodIsCalledByNameWhenItsArgumentsFit) {
    const Ref<Object> box = Spawn("{name: box, HookRecorder: {}}");
    EXPECT_TRUE(CallDescribed(*box, "Note", {3}));
    EXPECT_FALSE(CallDescribed(*box, "Note", {"three"}));
    EXPECT_FALSE(CallDescribed(*box, "Nothing"));
    // A single note proves that the two refused calls did not run the method with a wrong or empty
    // argument.
    EXPECT_THAT(box->Find<HookRecorder>()->heard, testing::ElementsAre("note 3"));
}

}  // namespace
}  // namespace roam
