/*
 * Lets items live through real frames and checks what those frames do to drawing order, falls,
 * eating, held things, tethers, clothes, dispensers and curtains. A test spawns or borrows an
 * item, changes its fields or calls one of its methods, then runs steps until the effect must have
 * shown. The voice test stands apart: it checks a plain function and needs no scene.
 */
#include "items/baby.h"
#include "items/depth_sorter.h"
#include "items/dispenser.h"
#include "items/emotion_menu.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "support/item_scenes_test.h"

namespace roam {
namespace {

// Adds makers for items beyond those the base scene offers. They return plain references to
// components, which must not be used once the object is gone.
class ItemFrameTest : public ItemScenesTest {
protected:
    // The two steps let the item start and run a frame before the caller changes it. The YAML must
    // describe an object with a DollhouseItem, because the result of Find is dereferenced
    // unchecked.
    DollhouseItem& Make(const std::string& yaml) {
        const Ref<Object> made = Spawn(yaml);
        Step(2);
        return *made->Find<DollhouseItem>();
    }
    // The catalogue and the avatar managers are spawned before the doll, so that they are there
    // when it starts. The doll's id is given to both its renderer and its item.
    DollhouseItem& MakeGrownDoll() {
        Spawn("{use: core/catalogue}");
        Spawn("{use: avatar/managers}");
        return Make(R"({use: dollhouse/doll, at: [-10, -7], CharacterRenderer: {currentDollID: teensis},
                        DollhouseItem: {currentDollID: teensis}})");
    }
};

// The order is 10000 less 100 for each unit of y, rounded: 1.234 gives 9876.6 and so 9877. Being
// always on top adds 10000. For y -2.5, elevation 0.5 and offset 3 it is 10000 + 250 + 50 + 3 =
// 10303.
TEST_F(ItemFrameTest, DepthGivesTheOrderFromTheFirstRefresh) {
    const std::pair<std::string, int> cases[] = {
        {"at: [0, 1.234], depthsortobject: {}", 9877},
        {"at: [0, 1.234], depthsortobject: {alwaysOnTop: true}", 19877},
        {"at: [0, -2.5], depthsortobject: {elevation: 0.5, orderOffset: 3}", 10303},
        {"depthsortobject: {}", 10000},
    };
    for (const auto& [fields, order] : cases) {
        const Ref<Object> prop = Spawn("{name: prop, SpriteRenderer: {}, " + fields + "}");
        Step();
        EXPECT_EQ(prop->Find<SpriteRenderer>()->order, order) << fields;
    }
}

TEST_F(ItemFrameTest, OnlyALongFallBreaksAndWhatBrokeComesBack) {
    DollhouseItem& vase =
        Make(R"({use: kit/thing, name: vase, at: [9, -7], DollhouseItem: {brokenSprite: "emoji:cookie"}})");
    // The short fall comes first, because the second one leaves the vase broken.
    for (const auto& [height, breaks] : {std::pair{2.0f, false}, {3.5f, true}}) {
        Move(vase, {12, -7});
        vase.object->SetPosition({12, -7 + height});
        // Starts the fall by hand from rest: without clearing the speed, one fall could carry over
        // into the next.
        vase.velocity = {};
        vase.physicsFired = vase.stillFalling = true;
        ASSERT_TRUE(RunUntil([&] { return !vase.physicsFired; }, 2));
        EXPECT_EQ(vase.object->Position(), Vec3(12, -7));
        EXPECT_FALSE(vase.stillFalling);
        EXPECT_EQ(vase.isBroken, breaks) << height;
    }
    // Waits until the fade is under way, then long enough for it to end. The vase must be whole,
    // fully opaque and back at {9, -7}, where it was made, not at {12, -7}, where it broke.
    ASSERT_TRUE(RunUntil([&] { return vase.fadeTimer > 0.5f; }, 30));
    RunFor(3);
    EXPECT_FALSE(vase.isBroken);
    EXPECT_EQ(vase.object->Position(), Vec3(9, -7));
    EXPECT_EQ(vase.object->Find<SpriteRenderer>()->color.a, 1);
}

TEST_F(ItemFrameTest, FoodIsEatenOnlyWhileAtAMouth) {
    DollhouseItem& cake = Cake();
    cake.consumeRate = 0.5f;
    const auto feed = [&](int frames) {
        // One call for each frame, as a drag would make while the food is held at the head.
        for (int i = 0; i < frames; ++i, Step()) cake.OnDragNearHead(Doll().object);
    };
    feed(40);
    // Two seconds away from the mouth must not count as eating, so the cake is still at frame 1
    // afterwards.
    RunFor(2);
    EXPECT_EQ(cake.currentSprite, 1);
    EXPECT_FALSE(cake.isBroken);
    feed(120);
    EXPECT_EQ(cake.currentSprite, 2);
    EXPECT_TRUE(cake.isBroken);
}

// `side` is the expected direction from the doll at x -10: the left hand of a doll facing 1 holds
// the cake near -9.27, the right near -10.73, and turning the doll swaps them. Position, angle and
// mirroring must all follow that one sign.
TEST_F(ItemFrameTest, AHeldItemStandsUprightInEitherHandAndTurnsWithTheDoll) {
    DollhouseItem& doll = MakeGrownDoll();
    struct Case {
        int slot;
        float facing, side;
    };
    for (const Case each :
         {Case{kLeftHandSlot, 1, 1}, {kRightHandSlot, 1, -1}, {kLeftHandSlot, -1, -1}, {kRightHandSlot, -1, 1}}) {
        Cake().angleInPlayerHand = 20;
        doll.originalScale.x = each.facing;
        doll.AttachItemToDoll(&Cake(), each.slot, false);
        RunFor(0.5f);
        EXPECT_NEAR(Cake().object->Position().x, -10 + 0.73f * each.side, 0.05f);
        // Compares by the difference of angles, so that 340 and -20 count as the same tilt.
        EXPECT_NEAR(DeltaAngle(0, Cake().object->Angle()), 20 * each.side, 1);
        EXPECT_EQ(Sign(Cake().object->LocalScale().x), each.side);
        EXPECT_GT(Cake().object->Find<SpriteRenderer>()->order, doll.front->Find<depthsortobject>()->sortingOrder);
        // Empties the hand again, so that the next case attaches a free cake.
        Cake().DetachItemFromDoll(false);
    }
}

TEST_F(ItemFrameTest, AStrainedTetherTakesBothEndsOutOfTheHands) {
    DollhouseItem& other = Make("{use: kit/thing, name: earpiece}");
    Cake().maxDragDistanceFrom = Object::Create("base");
    Cake().maxDragDistance = 12;
    Doll().AttachItemToDoll(&Cake(), kLeftHandSlot, false);
    Doll().AttachItemToDoll(&other, kRightHandSlot, false);
    Cake().putThisInHandWhenAttached = &other;
    Step(2);
    // Shows that the tether still holds before the jump, so the loss below is due to the distance.
    ASSERT_TRUE(Cake().attachedToDoll);

    Doll().JumpTo({20, -7});
    Step(2);
    EXPECT_FALSE(Doll().itemsAttached[kLeftHandSlot] || Doll().itemsAttached[kRightHandSlot]);
    EXPECT_FALSE(Cake().attachedToDoll || other.attachedToDoll);
}

TEST_F(ItemFrameTest, AGarmentBecomesWhatTheWearerTookOff) {
    MakeGrownDoll();
    DollhouseItem& baby = Make("{use: dollhouse/baby, at: [-20, -7], DollhouseItem: {currentDollID: baby}}");
    Cake().clothingItemName = "baby_bear";
    // The refusals come first: a baby garment does nothing at the grown doll near x -10, and the
    // ordinary way of dressing does nothing at the baby near x -20. Only then is the right pairing
    // tried, which swaps the names, so the cake now stands for the romper that the baby wore.
    EXPECT_FALSE(Cake().BabyDress({-10, -6}));
    EXPECT_FALSE(Cake().DragClothingToDoll({-20, -6}));

    EXPECT_TRUE(Cake().BabyDress({-20, -6}));
    EXPECT_EQ(baby.object->Find<Dollhouse_baby>()->currentClothing, "baby_bear");
    EXPECT_EQ(Cake().clothingItemName, "baby_romper");
    EXPECT_EQ(Cake().ShownSprite().Path(), "packages/folded/baby_romper");
}

// Neither a meaningless emotion nor negative indices may lead outside the lists of sprites, and
// Refresh must still find a face to show.
TEST_F(ItemFrameTest, ABabyKeepsItsLookWhenGivenNonsense) {
    Spawn("{use: avatar/managers}");
    Dollhouse_baby& baby =
        *Make("{use: dollhouse/baby, Dollhouse_baby: {faceSpriteIndex: 1}}").object->Find<Dollhouse_baby>();
    for (const int emotion : {6, -1, 12, 2'000'000'000}) baby.SetEmotion(emotion);
    baby.skinColorIndex = baby.hairColorIndex = baby.hairSpriteIndex = baby.faceSpriteIndex = -99;
    baby.Refresh();
    EXPECT_EQ(baby.face->GetSprite().Name(), "face_1_cry");
}

// The results fit a base for each age and sex plus the button modulo six: for a girl of age 3 the
// base is 6, so button 6 wraps to 0 and gives clip 6, while for a boy of age 3 it is 18, so button
// 5 gives 23. An age of 4 has no clip and gives -1.
TEST(EmotionVoiceTest, EachAgeAndSexHasItsOwnSixClips) {
    const struct {
        int age;
        bool female;
        int button, clip;
    } cases[] = {{2, false, 0, 0}, {3, true, 6, 6},   {2, true, 6, 12}, {3, false, 5, 23},
                 {1, true, 8, 26}, {1, false, 2, 32}, {0, true, 9, 3},  {4, false, 0, -1}};
    for (const auto& each : cases)
        EXPECT_EQ(dollhouse_emotions::VoiceIndex(each.age, each.female, each.button), each.clip);
}

TEST_F(ItemFrameTest, ADispenserCountsOnToAFreeNameUntilItIsEmpty) {
    AddContent("templates/bun001.yaml", "{use: kit/thing, UniqueID: {UniqueName: bun001}}");
    // Takes the name bun002 in advance, so the first bun from the box has to skip to bun003.
    Make("{use: kit/thing, name: old, UniqueID: {UniqueName: bun002}}");
    const Ref<DollhouseItemRefill> box =
        Spawn("{name: box, DollhouseItemRefill: {refDollhouseItem: bun001, spawnPosition: .}}")
            ->Find<DollhouseItemRefill>();
    for (const char* name : {"bun003", "bun004"}) {
        RunFor(0.5f);
        ASSERT_TRUE(box->dollhouseItem);
        EXPECT_EQ(UniqueID::NameOf(box->dollhouseItem->object), name);
        // Taking the bun away is what makes room for the next one; after the second there is none
        // left.
        Move(*box->dollhouseItem, {4, -7});
    }
    RunFor(0.5f);
    EXPECT_FALSE(box->dollhouseItem);
}

// The handle is moved to 2 and then 5 of at most 10. Between them the cloth changes to its second
// sprite and narrows from 0.63 to 0.5, and the handle's collider shifts with it, so that the grip
// stays at the edge of the cloth.
TEST_F(ItemFrameTest, ACurtainIsGatheredOrDrawnAndFollowsItsHandle) {
    DollhouseItem& handle = Make(R"({use: kit/thing, name: handle, children: [{name: cloth, SpriteRenderer: {}}],
        DollhouseItem: {dragType: horizontal, linkedDragType: curtain, linkedDragItem: cloth, maxDragPosX: 10,
                        spriteAnim: ["emoji:cookie", "emoji:shortcake"]}})");
    const struct {
        float x;
        int frame;
        float width, grip;
    } cases[] = {{2, 0, 0.63f, -0.6f}, {5, 1, 0.5f, -0.49f}};
    for (const auto& each : cases) {
        Move(handle, {each.x, 0});
        Step();
        EXPECT_EQ(handle.linkedDragItem->Find<SpriteRenderer>()->GetSprite(), handle.spriteAnim[each.frame]);
        EXPECT_NEAR(handle.linkedDragItem->LocalScale().x, each.width, 1e-4);
        EXPECT_NEAR(handle.object->Find<Collider>()->Offset().x, each.grip, 1e-4);
    }
}

}  // namespace
}  // namespace roam
