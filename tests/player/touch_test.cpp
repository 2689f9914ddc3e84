/*
 * Feeds finger and wheel events to the running game and checks what the player controller and the
 * follow camera make of them: taps, drags, swipes, pinches and glides. The fixture registers its
 * own templates and two scenes and starts each test indoors; the pinch and glide tests then move
 * to the park. Each helper feeds one event and then steps, so tests that need two events in the
 * same frame call InputFeed themselves. Targets are mostly given in world units and turned into
 * pixels through the main camera, so a converted point holds only for the view at that moment.
 */
#include "app/hud.h"
#include "gadgets/ball.h"
#include "items/room.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"
#include "player/follow_cam.h"
#include "player/player_controller.h"
#include "support/item_scenes_test.h"

namespace roam {
namespace {

/// A room and a park with a hidden controller. The tutorial has not been played, so only what bears the id of its doll
/// may be taken: everything here does, except the cake.
class TouchTest : public ItemScenesTest {
protected:
    TouchTest() {
        AddContent("templates/play.yaml", R"(
templates:
  toy: {use: kit/thing, DollhouseItem: {currentDollID: teensis}}
  doll: {use: kit/doll, UniqueID: {UniqueName: $name}, BoxCollider: {size: [2, 4]}, DollhouseItem: {currentDollID: teensis}}
  stage:
    use: kit/stage
    NetworkRoomManager: {characterResourceNames: player/character}
    children:
      - {use: core/catalogue}
      - {use: avatar/managers}
      - {name: start, tag: characterStart}
      - {use: app/hud}
)");
        AddContent("scenes/nursery.yaml", R"(
- {use: play/stage}
- {use: player/camera, FollowCam: {minX: -14, maxX: 40}}
- {use: play/toy, at: [0, -6]}
- {use: play/doll, name: ann, at: [-5, -5]}
- {use: play/doll, name: bob, at: [5, -5]}
- {use: kit/cake, at: [-8, -6]}
)");
        // The summit lies one unit below maxY, so the view cannot centre on it without showing
        // what is past the limit. The tree is far enough inside for the view to reach it.
        AddContent("scenes/park.yaml", R"(
- {use: play/stage, NetworkRoomManager: {isOutside: true}}
- {use: player/camera, FollowCam: {minX: -60, maxX: 60, minY: -40, maxY: 40}}
- {name: tree, at: [25, 10]}
- {name: summit, at: [25, 39]}
)");
        Visit("nursery");
    }

    // Has to be used for each change of scene, since both scenes build their own stage and HUD.
    // The one second run comes first, so that the scene has started before the controls are
    // enabled and the HUD is put away.
    void Visit(const std::string& scene) {
        LoadScene(scene);
        RunFor(1);
        Room().disableControls = false;
        main_ui::Instance()->SetEnabled(false);  // Its tutorial would get in the way.
        main_ui::Instance()->isTutorialVisible = false;
        for (const Ref<Object>& part : main_ui::Instance()->object->Children()) part->SetActive(false);
    }

    static Vec2 OnScreen(Vec2 point) { return Camera::Main()->WorldToScreen(point); }
    void Press(int finger, Vec2 pixels) {
        InputFeed::FingerDown(finger, pixels);
        Step();
    }
    void Slide(int finger, Vec2 pixels) {
        InputFeed::FingerMove(finger, pixels);
        Step();
    }
    // Steps three frames, because a lifted touch spends one frame in the UP phase before its entry
    // is dropped.
    void Lift(int finger, Vec2 pixels) {
        InputFeed::FingerUp(finger, pixels);
        Step(3);
    }
    /// Picks it up with finger 0, and holds it at that point.
    void Carry(DollhouseItem& item, Vec2 point) {
        const Vec2 grip = OnScreen(item.object->Position().XY() + Vec2{0, 0.4f});
        Press(0, grip);
        // Six pixels is just past the five a tap may stray, so the touch is a drag before the
        // finger heads for the point.
        Slide(0, grip + Vec2{0, 6});
        Slide(0, OnScreen(point));
    }

    static PlayerControlMain& Player() { return *PlayerControlMain::Local(); }
    static FollowCam& View() { return *FollowCam::Instance(); }
    static DollhouseItem& Toy() { return Item("nursery/toy"); }
    static float Off(const Component& thing, Vec2 point) { return Distance(thing.object->Position().XY(), point); }
};

TEST_F(TouchTest, AFingerIsATapUntilItStraysMoreThanFivePixels) {
    Press(0, {600, 300});
    EXPECT_EQ(Player().touchData.at(0).phase, TouchPhase::DOWN);
    Slide(0, {605, 300});
    EXPECT_EQ(Player().touchData.at(0).phase, TouchPhase::HOLD);
    EXPECT_TRUE(Player().touchData.at(0).bTap);
    // This is 5.1 pixels from where the finger went down. Coming back to the start on the next
    // slide must not make it a tap again.
    Slide(0, {605.1f, 300});
    Slide(0, {600, 300});
    EXPECT_FALSE(Player().touchData.at(0).bTap);

    InputFeed::FingerUp(0, {600, 300});
    Step();
    EXPECT_EQ(Player().touchData.at(0).phase, TouchPhase::UP);
    // The entry outlives the lift by exactly one frame, in which the UP phase can be read.
    Step();
    EXPECT_TRUE(Player().touchData.empty());

    Room().disableControls = true;
    Press(0, {600, 300});
    EXPECT_TRUE(Player().touchData.empty());
}

TEST_F(TouchTest, AnItemRidesAboveTheFingerAndFallsWhenLetGo) {
    Carry(Toy(), {2, 0});
    // The finger is at y 0 and the item is expected at y 1: it rides one unit above the finger,
    // whatever the grip was.
    EXPECT_LT(Off(Toy(), {2, 1}), 0.01f);
    EXPECT_TRUE(Toy().lockedByOther);
    // A finger that carries an item must not scroll the view as well.
    EXPECT_LT(Off(View(), {0, 0}), 0.01f);

    Lift(0, OnScreen({2, 0}));
    RunFor(3);
    EXPECT_FALSE(Toy().lockedByOther);
    EXPECT_FALSE(Player().IsAnyItemInHand());
    EXPECT_LT(Toy().object->Position().y, -5);
}

TEST_F(TouchTest, TwoFingersDragTwoDollsEachByItsOwnGrip) {
    const Vec2 ann = Item("ann").object->Position().XY();
    const Vec2 bob = Item("bob").object->Position().XY();
    const Vec2 grips[] = {ann + Vec2{0, 1.5f}, bob + Vec2{0.5f, -0.5f}};
    // The slide of 0.2 units starts each drag, and the doll's offset from the finger is fixed only
    // then. Ann's finger ends 3.2 above her grip, so she rises 3.2 - 0.2 = 3; Bob rises 4.2 - 0.2
    // = 4.
    for (const int finger : {0, 1}) {
        Press(finger, OnScreen(grips[finger]));
        Slide(finger, OnScreen(grips[finger] + Vec2{0, 0.2f}));
    }
    Slide(0, OnScreen(grips[0] + Vec2{1, 3.2f}));
    Slide(1, OnScreen(grips[1] + Vec2{-1, 4.2f}));
    EXPECT_LT(Off(Item("ann"), ann + Vec2{1, 3}), 0.01f);
    EXPECT_LT(Off(Item("bob"), bob + Vec2{-1, 4}), 0.01f);
}

TEST_F(TouchTest, AnItemKeepsToItsTetherItsRailAndItsRoom) {
    Toy().maxDragDistanceFrom = Scenes::FindByName("start");
    Toy().maxDragDistance = 2;
    // With the finger at (6, -1) the item would ride at (6, 0). The tether allows 2 units from the
    // start, which leaves it at (2, 0).
    Carry(Toy(), {6, -1});
    EXPECT_LT(Off(Toy(), {2, 0}), 0.01f);

    Toy().dragType = DragType::HORIZONTAL;
    Toy().minDragPosX = -3;
    Toy().maxDragPosX = 3;
    // On the rail the finger's height is ignored and x is clamped from -9 to -3. That is further
    // from the start than the tether's 2, so the tether does not hold a horizontal drag.
    Slide(0, OnScreen({-9, 4}));
    EXPECT_LT(Off(Toy(), {-3, 0}), 0.01f);

    // The item stays 1.2 units inside the room's wall: -3.2 + 1.2 = -2, tighter than the rail's
    // -3. The finger has not moved, so the limit has to be applied on each frame of a drag and not
    // only on a move.
    Player().currentRoom = Spawn("{name: room, DollhouseRoom: {minX: -3.2, maxX: 30}}")->Find<DollhouseRoom>();
    Step();
    EXPECT_LT(Off(Toy(), {-2, 0}), 0.01f);
}

TEST_F(TouchTest, SomeThingsCannotBeTaken) {
    // An item is in hand from the press itself, without a slide. The lift puts it down again, so
    // one attempt leaves nothing held for the next.
    const auto takes = [&](DollhouseItem& item) {
        const Vec2 grip = OnScreen(item.object->Position().XY() + Vec2{0, 0.4f});
        Press(0, grip);
        const bool taken = Player().IsAnyItemInHand();
        Lift(0, grip);
        return taken;
    };
    EXPECT_FALSE(takes(Item("nursery/cake"))) << "during the tutorial";
    Toy().lockedByOther = true;
    EXPECT_FALSE(takes(Toy())) << "held";
    Toy().lockedByOther = false;
    main_ui::Instance()->bBuildMode = true;
    EXPECT_FALSE(takes(Toy())) << "in build mode";
    main_ui::Instance()->bBuildMode = false;
    EXPECT_TRUE(takes(Toy()));

    const Ref<DollhouseBall> ball = Toy().object->Add<DollhouseBall>();
    ball->bFly = true;
    EXPECT_FALSE(takes(Toy())) << "a ball in flight, indoors";
    ball->bFly = false;
    EXPECT_TRUE(takes(Toy()));
}

TEST_F(TouchTest, AReleaseIsNotLostWhenTheTutorialCutsItsFrameShort) {
    Press(1, {640, 500});
    Carry(Toy(), {2, 0});
    InputFeed::FingerUp(1, {640, 500});
    Step();
    // Both events are fed before a single step. The press on the cake, which the tutorial refuses,
    // and the release of the toy therefore fall in the same frame, and refusing the one must not
    // skip the other.
    InputFeed::FingerDown(1, OnScreen(Item("nursery/cake").object->Position().XY() + Vec2{0, 0.4f}));
    InputFeed::FingerUp(0, OnScreen({2, 0}));
    Step(3);
    EXPECT_FALSE(Toy().lockedByOther);
}

TEST_F(TouchTest, ASwipeScrollsSidewaysAndStopsAtTheWall) {
    const float pixelsPerUnit = OnScreen({1, 0}).x - OnScreen({0, 0}).x;
    Press(0, {900, 400});
    // The finger goes five units to the left and 100 pixels vertically. The view answers with x 5
    // and stays at y 0.
    Slide(0, {900 - 5 * pixelsPerUnit, 300});
    Step(5);
    EXPECT_LT(Off(View(), {5, 0}), 0.01f);

    Slide(0, {400, 300});
    Lift(0, {400, 300});
    RunFor(2);
    // The limit is for the right edge of what is seen, not for the camera's centre.
    EXPECT_NEAR(Camera::Main()->View().max.x, View().maxX, 0.01f);
}

TEST_F(TouchTest, AnItemHeldAtTheEdgeScrollsTheView) {
    Carry(Toy(), {2, 0});
    Slide(0, {1280 * 0.97f, 360});
    const float before = View().object->Position().x;
    RunFor(0.5f);
    // Ten units in half a second, a scroll of 20 units a second for as long as the finger stays
    // near the edge.
    EXPECT_NEAR(View().object->Position().x - before, 10, 0.5f);
}

TEST_F(TouchTest, APinchOrTheWheelZoomsOutdoors) {
    Visit("park");
    Slider& zoom = *main_ui::Instance()->zoomSlider;
    zoom.SetValue(0.5f);
    Press(0, {500, 360});
    Press(1, {700, 360});
    // The fingers go from 200 to 300 pixels apart and the slider from 0.5 to 0.3, which is 0.002
    // for each pixel. Spreading them lowers the value.
    Slide(1, {800, 360});
    EXPECT_NEAR(zoom.Value(), 0.3f, 0.001f);

    Lift(1, {800, 360});
    Lift(0, {500, 360});
    InputFeed::Wheel(-1);
    Step();
    EXPECT_GT(zoom.Value(), 0.31f);
}

TEST_F(TouchTest, AGlideEndsAtItsTargetOrAsNearAsTheViewCanCome) {
    Visit("park");
    View().targetObject = Scenes::FindByName("tree");
    // The camera clears its target itself when the glide is over, so an empty target is the sign
    // of arrival.
    EXPECT_TRUE(RunUntil([] { return !View().targetObject; }, 3));
    EXPECT_LT(Off(View(), {25, 10}), 1);

    // The view can never centre here. The glide must still end, with the top edge at the limit,
    // instead of keeping its target for good.
    View().targetObject = Scenes::FindByName("summit");
    EXPECT_TRUE(RunUntil([] { return !View().targetObject; }, 3));
    EXPECT_NEAR(Camera::Main()->View().max.y, View().maxY, 1);
}

}  // namespace
}  // namespace roam
