/*
 * Checks how food and drink move through their sprite frames by cooking, eating, pouring and
 * refilling, and how a reset undoes this. The item methods are called directly and the state is
 * read right after, with no step in between, so each change comes from the call itself. The last
 * test uses a doll's hand to check the size of a held item.
 */
#include "items/fluid.h"
#include "items/item/item_test.h"
#include "items/unique_id.h"

namespace roam {
namespace {

using FoodTest = ItemTest;

TEST_F(FoodTest, FoodCooksAndBurnsAndAResetMakesItRawAgain) {
    const auto steak = Item("steak");
    const Asset<Sprite> raw = steak->ShownSprite();
    // A reference, so the later checks see the colour as cooking and the reset change it.
    const Color& color = steak->object->Find<SpriteRenderer>()->color;
    const auto cookFor = [&](float seconds) {
        for (float time = 0; time < seconds; time += kFrame) steak->Cook();
    };
    // The times add up: after 2 seconds the steak is cooking, after 3 it is done and can be eaten,
    // and after 11 it is burnt, smoking and darkened to 0.35.
    cookFor(2);
    EXPECT_TRUE(steak->currentCookEffect && !steak->consumable);
    cookFor(1);
    EXPECT_TRUE(steak->consumable && steak->cannotReturn);
    EXPECT_EQ(steak->ShownSprite(), steak->spriteAnim[0]);
    cookFor(8);
    EXPECT_TRUE(steak->currentSmokeEffect && !steak->currentCookEffect && !steak->consumable);
    EXPECT_FLOAT_EQ(color.r, 0.35f);

    steak->Reset();
    EXPECT_EQ(color, kWhite);
    EXPECT_EQ(steak->ShownSprite(), raw);
    EXPECT_FALSE(steak->consumable || steak->cannotReturn || steak->currentSmokeEffect);
}

TEST_F(FoodTest, AResetMakesBrokenFoodEdibleAgain) {
    const auto apple = Item("apple");
    for (int piece = 0; piece < 5; ++piece) apple->PickPiece();
    EXPECT_EQ(apple->currentSprite, 2);
    EXPECT_TRUE(apple->isBroken);
    apple->consumable = false;
    apple->cannotReturn = true;
    apple->Reset();
    EXPECT_TRUE(apple->IsFull());
    EXPECT_FALSE(apple->isBroken || apple->cannotReturn);
}

// The apple is spawned without a step and given frame 1 at once. Spawning the glass runs the step
// that starts both, so the glass takes its starting frame 3 while the apple must keep the frame it
// was given.
TEST_F(FoodTest, AFrameThatWasLoadedBeforeTheStartIsKept) {
    const auto apple = Spawn("{use: items/apple}")->Find<DollhouseItem>();
    apple->currentSprite = 1;
    EXPECT_EQ(Item("glass")->currentSprite, 3);
    EXPECT_EQ(apple->currentSprite, 1);
}

TEST_F(FoodTest, PouringNeedsSomethingToPourAndRoomForIt) {
    const auto jug = Item("jug");
    const auto glass = Item("glass", {5, 0});
    const struct {
        int jugFrame, glassFrame;
        bool pours;
    } cases[] = {{kUntouched, 3, true}, {2, 1, true}, {3, 3, false}, {0, 0, false}};
    // The same pair is used throughout, so the angle of 0 after a pouring case shows that PourInto
    // also takes back an earlier tilt. A jug at frame 3 has nothing to give and a glass at frame 0
    // has no room.
    for (const auto& test : cases) {
        jug->currentSprite = test.jugFrame;
        glass->currentSprite = test.glassFrame;
        jug->PourInto(glass);
        EXPECT_EQ(jug->targetAngle, test.pours ? -30 : 0) << test.jugFrame << " into " << test.glassFrame;
    }
}

TEST_F(FoodTest, ARefillMovesOneFrameAndThenWaits) {
    const auto jug = Item("jug");
    const auto glass = Item("glass", {5, 0});
    const Color red{1, 0, 0, 1};
    jug->currentSprite = 0;
    glass->refillDelay = 0;
    glass->Refill(red, 0.25f, jug);
    // The second call follows without time passing and must do nothing: the glass goes only from 3
    // to 2 and the jug only from 0 to 1.
    glass->Refill(red, 0.25f, jug);
    EXPECT_EQ(glass->currentSprite, 2);
    EXPECT_EQ(jug->currentSprite, 1);
    EXPECT_EQ(glass->object->FindInChildren<DollhouseFluid>()->fluidColor, red);
}

TEST_F(FoodTest, AHeldItemIsResizedOnceBetweenTownAndHouse) {
    const struct {
        const char* origin;
        bool outdoors;
        float scale;
    } cases[] = {{"dollhouse_town", true, 1}, {"main", false, 1.5384616f}, {"", true, 0.65f}, {"", false, 1}};
    const auto doll = Doll();
    for (const auto& test : cases) {
        const auto apple = doll->itemsAttached[kRightHandSlot] = Item("apple");
        apple->object->Find<UniqueID>()->UniqueOriginInPrefab = test.origin;
        manager->isOutside = test.outdoors;
        doll->SetItemScaleInHand();
        // Repeated on purpose: a second resize would show as 0.65 applied twice. The factor
        // 1.5384616 is 1 / 0.65, the same step in the other direction.
        doll->SetItemScaleInHand();
        EXPECT_FLOAT_EQ(apple->originalScale.x, test.scale) << test.origin << test.outdoors;
        doll->itemsAttached = {};
    }
}

}  // namespace
}  // namespace roam
