/*
 * Puts items down in small spawned scenes and checks where they are sent, what they become
 * attached to and what is heard. Several tests spawn the surfaces first and the item last, because
 * spawning an item also steps the scene once, with everything that is already in it. Drop then
 * runs lift, fall and placing in one call without a step, so the checks can read the target and
 * the links between item and surface before any movement has played out. Tests of a single stage
 * call that stage directly instead of Drop.
 */
#include "core/audio/sound_helpers.h"
#include "items/item/item_test.h"
#include "platform/physics/collider.h"

namespace roam {
namespace {

using DropTest = ItemTest;

/// The one-shot sounds started over so many seconds.
int SoundsStartedIn(DropTest& test, Ref<Object> audio, float seconds) {
    // Remembers the shots met so far, so that one which lasts for many frames counts once. A shot
    // that is already a child of `audio` at the first look counts too, so callers that want only
    // new ones must let the old ones run out first.
    std::vector<Ref<AudioItem>> seen;
    for (float run = 0; run < seconds; run += DropTest::kFrame) {
        test.Step();
        for (const Ref<AudioItem>& shot : audio->FindAllInChildren<AudioItem>()) {
            if (std::ranges::find(seen, shot) == seen.end()) seen.push_back(shot);
        }
    }
    return static_cast<int>(seen.size());
}

// Asks FindSurface alone, without a drop. At x 0.92 the table refuses the ball while the seat
// accepts it, which shows that the allowed overhang depends on the kind of surface.
TEST_F(DropTest, ASurfaceTakesOnlyWhatFitsAndIsAllowed) {
    const struct {
        const char *why, *surface, *settings, *itemFields;
        Vec2 from;
        bool taken;
    } cases[] = {
        {"plain", "table", "", "", {0, 2}, true},
        {"over the edge", "table", "", "", {0.92f, 2}, false},
        {"a seat needs half the width", "seat", "", "", {0.92f, 2}, true},
        {"too tall", "shelf", "with: {headroom: 0.3}", "", {0, 2}, false},
        {"another group", "board", "", "", {0, 2}, false},
        {"its group", "board", "", "placableOnSurfaceGroup: 1", {0, 2}, true},
        {"fire on a bed", "bed", "", "category: fire", {0, 2}, false},
        {"a doll on a table", "table", "", "isDoll: true", {0, 2}, false},
        {"above a bin", "bin", "", "", {0, 2}, true},
        {"too close to a bin", "bin", "", "", {0, 0.7f}, false},
        {"too high for a bin", "bin", "", "", {0, 4.5f}, false},
        {"not for the bin", "bin", "", "isTrashable: false", {0, 2}, false},
        {"closed", "shelf", "with: {container: .}, SpriteRenderer: {enabled: false}", "", {0, 2}, false},
    };
    // Each case leaves its surface and item inactive, so that the next search cannot meet them.
    // The comparison is with this very surface, so finding a different one counts as not taken.
    for (const auto& test : cases) {
        const auto surface = Surface(test.surface, test.settings);
        const auto item = Item("ball", test.from, Concat("DollhouseItem: {", test.itemFields, "}"));
        Vec3 hitpoint;
        EXPECT_EQ(item->FindSurface(test.from, hitpoint) == surface, test.taken) << test.why;
        surface->object->SetActive(false);
        item->object->SetActive(false);
    }
}

// At x 0 the ball stops at the table's height of -2, at x 3 it passes the table and ends at -4,
// and from -5 it stays where it is let go. The last point is about 0.7 from the ball's home at {5,
// 3}, near enough to send it back.
TEST_F(DropTest, IndoorsItLandsOnTheHighestSurfaceOrGoesBack) {
    Surface("floor", "at: [0, -6], with: {width: 20}");
    Surface("table", "with: {height: -2}");
    const auto ball = Item("ball", {5, 3});
    const std::pair<Vec2, Vec2> cases[] = {
        {{0, 1}, {0, -2}}, {{3, 1}, {3, -4}}, {{3, -5}, {3, -5}}, {{15, 1}, {15, -7.2f}}, {{5.5f, 3.5f}, {5, 3}}};
    for (const auto& [from, to] : cases) {
        Drop(ball, from);
        EXPECT_LT(Distance(ball->targetPosition.XY(), to), 0.02f) << from.x << ", " << from.y;
    }
    // Drop clears this flag before the fall, so it is true here only because the last drop sent
    // the ball home. That case must therefore stay last in the list.
    EXPECT_TRUE(ball->isAtOriginalPlace);
}

// Forward means a lower y. The first drop hits a ball at exactly the same point and must move down
// by more than 0.25; the second lands just above a ball at -7.2, finds no room and returns to {9,
// 0}.
TEST_F(DropTest, ACrowdedItemMovesForwardAndGivesUpAtTheFloorLine) {
    Surface("floor", "at: [0, -6]");
    Item("ball", {0, -5});
    Item("ball", {4, -7.2f});
    const auto ball = Item("ball", {9, 0});
    Drop(ball, {0, -5});
    EXPECT_LT(ball->targetPosition.y, -5.25f);
    Drop(ball, {4, -7});
    EXPECT_EQ(ball->targetPosition, Vec3(9, 0));
}

// The house covers y -5 to 5: from 1.9 the ball leaves below it at -5.1, from 4.1 above it at 5.6.
// The free point {9, 1} is kept. In the middle of the sea, 40 from its upper and lower edges, the
// ball ends at y -9, the height given as its pick-up place.
TEST_F(DropTest, OutdoorsItStepsOffAnObstacleTheShorterWay) {
    manager->isOutside = true;
    Spawn("{name: house, BoxCollider: {size: [4, 10]}}");
    Spawn("{name: sea, at: [50, 0], BoxCollider: {size: [4, 80]}}");
    const auto ball = Item("ball");
    ball->pickUpPos = {-9, -9};
    const std::pair<Vec2, float> cases[] = {{{0, 1.9f}, -5.1f}, {{0, 4.1f}, 5.6f}, {{9, 1}, 1}, {{50, 0}, -9}};
    for (const auto& [from, y] : cases) {
        Drop(ball, from);
        EXPECT_NEAR(ball->targetPosition.y, y, 0.01f) << from.x << ", " << from.y;
    }
}

// The apple is dropped on the tray first, and the assertion stops the test if it does not ride,
// since the bin could then prove nothing about riders. The tray is let go at 8.3 and drawn to the
// bin's own x of 8.
TEST_F(DropTest, ATrayCarriesItsRiderIntoTheBin) {
    Surface("bin", "at: [8, -3]");
    const auto tray = Item("tray", {0, 0});
    const auto apple = Item("apple");
    Drop(apple, {0.7f, 1});
    ASSERT_TRUE(apple->moveSurface);
    Drop(tray, {8.3f, 0});
    EXPECT_TRUE(tray->trashed && apple->trashed);
    EXPECT_FLOAT_EQ(tray->targetPosition.x, 8);
}

// Let go 0.4 to the side, the doll is centred on the seat and turned to the seat's facing, which
// shows as a negative x scale. Lifting it must release the seat at once, without a step.
TEST_F(DropTest, ADollTakesASeatAndFreesItWhenLifted) {
    const auto seat = Surface("seat", "with: {height: -3, facing: -1}");
    const auto doll = Doll();
    Drop(doll, {0.4f, 0});
    EXPECT_EQ(seat->occupiedBy, doll->object);
    EXPECT_EQ(doll->targetPosition.x, 0);
    EXPECT_LT(doll->originalScale.x, 0);
    doll->OnDrag();
    EXPECT_FALSE(seat->isOccupiedSitting);
}

// Calls OnPlaced without DropToGround, so the lift from -9 to -7.8 comes from the placing itself
// and x stays as it was.
TEST_F(DropTest, ADollIsKeptAboveTheStripOfAClosedMenu) {
    const auto doll = Doll();
    doll->JumpTo({3, -9});
    doll->OnPlaced();
    EXPECT_EQ(doll->object->Position(), Vec3(3, -7.8f));
    EXPECT_FALSE(doll->onMenuBar);
}

TEST_F(DropTest, AParkedDollComesBackToItsSeat) {
    const auto seat = Surface("seat", "with: {x: 2, height: -3}");
    const auto doll = Doll();
    Drop(doll, {2, 0});
    doll->MoveDollTemporarilyToMenuBar();
    EXPECT_FALSE(seat->isOccupiedSitting);
    // Moves the doll away from the seat, so that its return has to rely on the remembered seat and
    // not on where it happens to be.
    doll->JumpTo({0, -10});
    doll->ReturnDollToScene();
    EXPECT_EQ(seat->occupiedBy, doll->object);
    EXPECT_EQ(doll->targetPosition.x, 2);
}

TEST_F(DropTest, ASleeperStaysAsleepWhenARoomStarts) {
    const auto doll = Doll();
    doll->sideCollider = doll->object->Add<CircleCollider>();
    doll->placedOnSurface = Surface("bed", "");
    doll->DropToGround(true, false, /*bMultiStart=*/true);
    EXPECT_TRUE(doll->sideCollider->IsEnabled());
}

// The elevation of 2 matches the hook's height and shows that the ball was hung up at the start.
// After the return both directions of the link must agree: the ball names the hook and the hook
// names the ball's object.
TEST_F(DropTest, AnItemReturnsToTheHookThatItBeganOn) {
    const Ref<Object> wall = Spawn(R"(
        name: wall
        children:
          - {use: surfaces/hook, with: {height: 2}}
          - {use: items/ball, at: [0, 2], with: {restsOn: hook}})");
    Step();
    const auto hook = wall->FindInChildren<DollhouseSurface>();
    const auto ball = wall->FindInChildren<DollhouseItem>();
    EXPECT_EQ(ball->targetElevation, 2);
    Drop(ball, {6, 0});
    EXPECT_FALSE(hook->isOccupiedSitting);
    ball->ReturnNow();
    EXPECT_EQ(ball->attachedToSurface, hook);
    EXPECT_EQ(hook->occupiedBy, ball->object);
}

TEST_F(DropTest, EveryPutDownIsHeardOnceWhetherItFallsReturnsOrRides) {
    const Ref<Object> audio = Spawn("{use: core/audio}");
    Item("tray", {0, -7});
    const struct {
        const char* name;
        Vec2 to;
        int heard;
    } cases[] = {
        {"falls to the floor, and bounces once", {-2, -3}, 2},
        {"goes back to its place", {6.3f, -6.5f}, 1},
        {"rides on a tray", {0.7f, -6}, 1},
    };
    for (const auto& [name, to, heard] : cases) {
        const auto apple = Item("apple", {6, -7});
        // Lets a second pass and ignores the count, so that sounds from spawning the apple are not
        // taken for those of the drop.
        SoundsStartedIn(*this, audio, 1);
        Drop(apple, to);
        EXPECT_EQ(SoundsStartedIn(*this, audio, 2), heard) << name;
        apple->object->Destroy();
        Step();
    }

    // Lifted again before it is back, it sounds only when it is put down at last.
    const auto apple = Item("apple", {6, -7});
    Drop(apple, {6.3f, -6.5f});
    // No step has run since the drop, so the return home is interrupted before its first frame and
    // its sound must never come.
    apple->OnDrag();
    apple->lockedByOther = true;
    EXPECT_EQ(SoundsStartedIn(*this, audio, 1), 0);
    Drop(apple, {6.3f, -6.5f});
    EXPECT_EQ(SoundsStartedIn(*this, audio, 2), 1);
}

}  // namespace
}  // namespace roam
