/*
 * Drives the canvas interface from outside: elements are spawned from YAML under one canvas,
 * finger, wheel and key events are fed in, frames are stepped, and the tests read back screen
 * rectangles, hit results, clicks and text. The fixture shares a camera, a canvas and one click
 * counter, and Show, Tap and Drag step frames themselves so that a test sees the settled result.
 * Placement comes first, then presses, then the question of what lies under a point, and last the
 * ready-made controls such as lists, sliders and text fields.
 */
#include "platform/ui/interface.h"

#include "platform/device/device.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/widget.h"
#include "support/engine_test.h"

namespace roam {
namespace {

/// The screen is 2048 by 1536, so a pixel is a canvas unit.
class InterfaceTest : public EngineTest {
protected:
    // An element anchored to the centre with no offset has its pivot here. Screen coordinates grow
    // to the right and upward from the bottom left corner.
    static constexpr Vec2 kMiddle{1024, 768};

    InterfaceTest() {
        Screen::Resize(2048, 1536);
        camera = Spawn("{name: camera, at: [30, 4, -20], Camera: {}}");
        canvas = Spawn("{name: canvas, Canvas: {}}");
    }

    // Steps one frame after spawning, so the element has been laid out before its rectangle is
    // read or a finger touches it.
    Ref<Object> Show(const std::string& yaml) {
        const Ref<Object> element = Spawn(yaml, canvas);
        Step();
        return element;
    }

    // Every subscribed button adds to the same counter, so tests with several buttons compare
    // totals. The object must carry a Button itself, as the lookup is not checked.
    void CountClicks(Ref<Object> button) {
        button->Find<Button>()->clicked.Subscribe(canvas->Find<Canvas>(), [this] { ++clicks; });
    }

    // Down and up are both fed before a frame runs, so the interface must also notice a press
    // shorter than a frame.
    void Tap(Vec2 point) {
        InputFeed::FingerDown(0, point);
        InputFeed::FingerUp(0, point);
        Step(3);
    }

    // The loop runs 21 times: frame 0 holds the finger at the start and frame 20 puts it exactly
    // on the end, so the release adds no further movement. A drag of 60 pixels thus moves 3 per
    // frame.
    void Drag(Vec2 from, Vec2 to) {
        constexpr int kFrames = 20;
        InputFeed::FingerDown(0, from);
        for (int frame = 0; frame <= kFrames; ++frame) {
            InputFeed::FingerMove(0, Lerp(from, to, static_cast<float>(frame) / kFrames));
            Step();
        }
        InputFeed::FingerUp(0, to);
        Step(2);
    }

    // Adds up how far the two opposite corners are off and allows a tenth of a pixel in total,
    // enough for float rounding.
    static void ExpectAt(Ref<Object> element, const Rect& expected) {
        const Rect rect = Interface::ScreenRect(element).value();
        EXPECT_LT(Distance(rect.min, expected.min) + Distance(rect.max, expected.max), 0.1f)
            << element->name << ": " << rect.min.x << " " << rect.min.y << " " << rect.max.x << " " << rect.max.y;
    }

    Ref<Object> camera;
    Ref<Object> canvas;
    int clicks = 0;
};

TEST_F(InterfaceTest, AnchorsPlaceElements) {
    // The offset counts from the anchor and the size spreads around the pivot: top-left plus [100,
    // -100] puts the centre at (100, 1436), and a size of 100 reaches 50 each way. Where the
    // anchor stretches, the size is added to the stretched extent, so -40 leaves a margin of 20 on
    // each side. An element without Widget or Image fills the canvas.
    const std::pair<const char*, Rect> cases[] = {
        {"Widget: {size: [200, 100]}", {{924, 718}, {1124, 818}}},
        {"at: [100, -100], Widget: {anchor: top-left, size: 100}", {{50, 1386}, {150, 1486}}},
        {"Widget: {anchor: fill, size: -40}", {{20, 20}, {2028, 1516}}},
        {"Widget: {anchor: fill-bottom, pivot: bottom, size: [0, 90]}", {{0, 0}, {2048, 90}}},
        {"Widget: {anchor: [0.5, 0, 1, 0.5], pivot: top-right}", {{1024, 0}, {2048, 768}}},
        {"Image: {sprite: ui/round}", {{924, 668}, {1124, 868}}},
        {"active: true", {{0, 0}, {2048, 1536}}},
    };
    for (const auto& [fields, rect] : cases) {
        SCOPED_TRACE(fields);
        ExpectAt(Show(std::string("{name: element, ") + fields + "}"), rect);
    }
}

TEST_F(InterfaceTest, ElementsKeepTheirPlaceOnAnyScreenAndUnderAMovingCamera) {
    const Ref<Object> corner = Show("{name: corner, Widget: {anchor: top-right, pivot: top-right, size: 200}}");
    camera->SetPosition({-70, 55, -20});
    // The smaller of the two screen ratios sets the scale. Here 768/1536 = 0.5 is below 1792/2048
    // = 0.875, so 200 units become 100 pixels; at 1024 by 2000 the width decides, again with 0.5.
    Screen::Resize(1792, 768);
    Step();
    ExpectAt(corner, {{1692, 668}, {1792, 768}});
    Screen::Resize(1024, 2000);
    Step();
    ExpectAt(corner, {{924, 1900}, {1024, 2000}});
}

TEST_F(InterfaceTest, AWorldPositionSetByCodeSurvivesLayout) {
    const Ref<Object> icon = Show("{name: icon, Widget: {anchor: top-left, size: 100}}");
    // The anchor is the top left corner, but the world position given is the canvas centre. Layout
    // has to take the new place over as an offset from the anchor and not pull the icon back on
    // the next frame.
    icon->SetPosition(canvas->Position());
    Step();
    ExpectAt(icon, Rect::Around(kMiddle, {100, 100}));
}

TEST_F(InterfaceTest, AWidthOfZeroIsKeptAlsoInACopy) {
    const Ref<Object> bar = Show("{name: bar, Image: {sprite: ui/round}}");
    // Zero is a real width here and must not be taken for a size left out, for which this image
    // would supply its own 200.
    Widget::Of(bar)->SetWidth(0);
    EXPECT_EQ(Instantiate(bar, {.parent = canvas})->Find<Widget>()->Size(), Vec2(0, 200));
}

TEST_F(InterfaceTest, LayoutsLineUpActiveChildrenAndFitThem) {
    const Ref<Object> row = Show(R"({name: row, Layout: {spacing: 20, padding: 10, align: top}, children: [
        {name: a, Widget: {size: 100}}, {name: b, active: false, Widget: {size: 100}},
        {name: c, Widget: {size: [60, 40], pivot: left}}]})");
    // The inactive child takes no room: 10 + 100 + 20 + 60 + 10 gives a width of 200, and the
    // tallest child with its padding gives 120. Child c starts at 924 + 10 + 100 + 20 = 1054 and
    // hangs from 828 - 10 = 818, whatever its own pivot.
    ExpectAt(row, Rect::Around(kMiddle, {200, 120}));
    ExpectAt(row->FindChild("c"), {{1054, 778}, {1114, 818}});

    const Ref<Object> grid =
        Show(R"({name: grid, Widget: {anchor: top-left, pivot: top-left, size: [250, 0], fit: height},
        Layout: {kind: grid, spacing: 10, align: top-left},
        children: [{name: cell, Widget: {size: 100}, each: [[0, 0], [0, 0], [0, 0]]}]})");
    // Two cells and a gap take 210 of the 250 units, and a third would need 320, so it wraps. Two
    // rows are 210 high, which puts the bottom at 1536 - 210 = 1326.
    ExpectAt(grid, {{0, 1326}, {250, 1536}});
    ExpectAt(grid->Child(2), {{0, 1326}, {100, 1426}});
}

TEST_F(InterfaceTest, ALabelShrinksToFitAndACopyKeepsItsTerm) {
    AddContent("text/en/test.yaml", "TEST_LONG: Wonderful things are waiting for you all over the town");
    // Reset before the label is made, so that its term is looked up with the added text in place.
    Terms::Reset();
    const Ref<Object> label = Show("{name: label, Widget: {size: [300, 90]}, Label: {term: TEST_LONG}}");
    // No frame runs between copying and checking, so the copy's text and its shrunken size must be
    // right at once.
    const Ref<Label> copy = Instantiate(label, {.parent = canvas})->Find<Label>();
    EXPECT_EQ(copy->TermKey(), "TEST_LONG");
    EXPECT_THAT(copy->Text(), testing::StartsWith("Wonderful"));
    EXPECT_LE(copy->TextSize().x, 300);
    EXPECT_LE(copy->TextSize().y, 90);
}

TEST_F(InterfaceTest, AButtonActsOnlyWhenPressedAndReleasedOnIt) {
    const Ref<Object> button = Show("{use: ui/round_button, with: {sound: fx/click}}");
    CountClicks(button);
    // Buttons have to work while game time stands still, as in a pause.
    Time::SetScale(0);
    Tap(kMiddle);
    Drag(kMiddle, kMiddle + Vec2{60, 0});
    EXPECT_EQ(clicks, 2);
    // Sliding off the button, sliding onto it and tapping it while it is not interactable must
    // each leave the count at 2.
    Drag(kMiddle, {100, 100});
    Drag({100, 100}, kMiddle);
    button->Find<Button>()->interactable = false;
    Tap(kMiddle);
    EXPECT_EQ(clicks, 2);
}

TEST_F(InterfaceTest, AButtonThatMovesFromUnderAStillFingerIsStillTapped) {
    const Ref<Object> button = Show("{use: ui/round_button}");
    CountClicks(button);
    InputFeed::FingerDown(0, kMiddle);
    Step();
    // The finger stays at the middle while the button goes 400 units aside, so at the release
    // nothing of it need lie below. The click still counts because the finger itself did not
    // travel, unlike in a drag off the button.
    button->SetLocalPosition({400, 0});
    Step();
    InputFeed::FingerUp(0, kMiddle);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceTest, TwoFingersOnOneButtonClickOnce) {
    CountClicks(Show("{use: ui/round_button}"));
    // Both fingers go down and come up in the same frames, and a click for each would give 2. The
    // third finger, in the corner, shows that the answers are kept per finger.
    for (int finger : {0, 1}) InputFeed::FingerDown(finger, kMiddle);
    InputFeed::FingerDown(2, {5, 5});
    Step();
    EXPECT_TRUE(Interface::IsFingerOver(1) && Interface::IsPointerOver());
    EXPECT_FALSE(Interface::IsFingerOver(2));
    InputFeed::ReleaseAll();
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceTest, NothingIsUnderAPointerThatHasNotBeenShown) {
    // At 4000 units the cover spans -976 to 3024 across and -1232 to 2768 upward, so it also lies
    // over (0, 0).
    Show("{name: cover, Widget: {size: 4000}, Image: {sprite: ui/disc}}");
    EXPECT_FALSE(Interface::IsPointerOver());
    InputFeed::FingerMove(0, {0, 0});  // The mouse, hovering over the corner where an unshown pointer would lie.
    Step();
    EXPECT_TRUE(Interface::IsPointerOver());
}

TEST_F(InterfaceTest, OnlyWhatCatchesTouchesCoversAButton) {
    const Ref<Object> button = Show("{name: button, Widget: {size: 200}, Button: {}}");
    // The flag says whether the cover takes the middle point from the button spawned before it. An
    // invisible image still does, one scaled to nothing does not. The mask's window spans 1099 to
    // 1149 across, so its child is cut off at 1024. A canvas of order -1 lies beneath the button
    // although it was added later.
    const std::pair<const char*, bool> covers[] = {
        {"Image: {sprite: ui/disc, alpha: 0}", true},
        {"Image: {sprite: ui/disc, catchesTouches: false}", false},
        {"Label: {text: Hello}", false},
        {"scale: 0, Image: {sprite: ui/disc}", false},
        {"WidgetGroup: {catchesTouches: false}, children: [{name: a, Image: {sprite: ui/disc}}]", false},
        {"at: [100, 0], Widget: {size: 50}, WidgetMask: {}, children: [{name: a, Image: {sprite: ui/disc}}]", false},
        {"Canvas: {order: -1}, Image: {sprite: ui/disc}", false},
        {"Canvas: {order: 1}, Image: {sprite: ui/disc}", true},
        {"Canvas: {order: 1, catchesTouches: false}, Image: {sprite: ui/disc}", false},
    };
    for (const auto& [fields, blocks] : covers) {
        const Ref<Object> cover = Show(std::string("{name: cover, ") + fields + "}");
        EXPECT_EQ(Interface::HitAt(kMiddle) != button, blocks) << fields;
        // Without this, a cover that blocks would still lie over the button in the cases after it.
        cover->Destroy();
    }
}

// A canvas inside another is placed by it; one taken out covers the screen again.
TEST_F(InterfaceTest, ACanvasTakenOutOfAnotherCoversTheScreenAndOnePutBackFollowsIt) {
    const Ref<Object> inner =
        Show("{name: inner, at: [500, -300], Canvas: {order: 1}, children: [{name: disc, Image: {sprite: ui/disc}}]}");
    const Ref<Object> disc = inner->FindInChildren<Image>()->object;
    // Inside the outer canvas the disc is centred on (1524, 468), well away from the middle. As a
    // root the inner canvas covers the screen, which brings the disc to its centre.
    EXPECT_NE(Interface::HitAt(kMiddle), disc);
    inner->SetParent(nullptr);
    Step();
    EXPECT_EQ(Interface::HitAt(kMiddle), disc);
    inner->SetParent(canvas, Keep::LocalPose);
    Step();
    EXPECT_NE(Interface::HitAt(kMiddle), disc);
}

// Doors ask about several points at once, in one walk of the interface: it must find what asking one at a time finds.
TEST_F(InterfaceTest, AskingAboutManyPointsAtOnceFindsWhatAskingOneAtATimeFinds) {
    Show(R"({name: board, children: [
        {name: button, at: [-700, 400], Widget: {size: 200}, Button: {}},
        {name: clear, at: [-300, 400], Image: {sprite: ui/disc, alpha: 0}},
        {name: deaf, at: [100, 400], Image: {sprite: ui/disc, catchesTouches: false}},
        {name: group, at: [500, 400], WidgetGroup: {catchesTouches: false}, children: [{name: a, Image: {sprite: ui/disc}}]},
        {name: window, at: [-700, -300], Widget: {size: 120}, WidgetMask: {}, children: [
            {name: a, at: [60, 0], Image: {sprite: ui/disc}}]},
        {name: flat, at: [-300, -300], scale: 0, Image: {sprite: ui/disc}},
        {name: turned, at: [100, -300], angle: 45, scale: [2, 0.5], Image: {sprite: ui/disc}},
        {name: inner, at: [500, -300], Canvas: {order: 1}, Image: {sprite: ui/disc}},
        {name: shut, at: [800, 0], Canvas: {order: 1, catchesTouches: false}, Image: {sprite: ui/disc}}]})");
    // A grid of 51 by 39 points, 1989 in all, stored column by column, so that the points of a
    // batch are mostly neighbours.
    std::vector<Vec2> points;
    for (float x = 8; x < 2048; x += 40) {
        for (float y = 8; y < 1536; y += 40) points.push_back({x, y});
    }
    int hits = 0;
    const std::vector<bool> each = Interface::HitsEach(points);
    for (size_t index = 0; index < points.size(); ++index) {
        const Vec2 point = points[index];
        const bool hit = static_cast<bool>(Interface::HitAt(point));
        hits += hit;
        EXPECT_EQ(Interface::HitsAny(std::span(&point, 1)), hit) << point.x << ", " << point.y;
        EXPECT_EQ(each[index], hit) << point.x << ", " << point.y;
    }
    // Guards against an empty comparison: if nothing were hit anywhere, all the answers would
    // agree as well.
    EXPECT_GT(hits, 50);
    // The larger batch is the most that one call may carry. A remainder too short for a full batch
    // is left out, such as the last 4 points with batches of five.
    for (const size_t batch : {size_t{5}, Canvas::kMostPointsAtOnce}) {
        for (size_t first = 0; first + batch <= points.size(); first += batch) {
            const std::span some(points.data() + first, batch);
            const bool any =
                std::ranges::any_of(some, [](Vec2 point) { return static_cast<bool>(Interface::HitAt(point)); });
            EXPECT_EQ(Interface::HitsAny(some), any) << "from " << first;
        }
    }
}

TEST_F(InterfaceTest, AnElementHiddenUnderTheFingerStillHearsTheRelease) {
    // Pressing hides the arrow, so it is inactive when the finger lifts. The release must go to
    // the element that took the press and not to what lies under the finger by then.
    const Ref<Object> arrow =
        Show(R"({name: arrow, Widget: {size: 200}, PointerEvents: {onDown: [arrow/Object.SetActive(false)],
        onUp: [lamp/Object.SetActive(false)]}, children: [{name: lamp}]})");
    Tap(kMiddle);
    EXPECT_FALSE(arrow->IsActive() || arrow->FindChild("lamp")->IsActive());
}

TEST_F(InterfaceTest, ASwipeScrollsInsteadOfClickingAndComesToRestAtTheEnd) {
    const Ref<Object> list = Show(R"({use: ui/scroll_grid, with: {size: [400, 600], items: [
        {use: ui/tile, each: [[0, 0], [0, 0], [0, 0], [0, 0]]}]}})");
    const Ref<ScrollView> view = list->Find<ScrollView>();
    for (const Ref<Object> tile : view->content->Children()) CountClicks(tile);
    Tap(kMiddle + Vec2{0, -150});
    EXPECT_EQ(view->NormalizedPosition().y, 1);
    // The swipe starts on a tile but turns into a scroll, so the count stays at the 1 from the tap
    // before.
    Drag(kMiddle + Vec2{0, -200}, kMiddle + Vec2{0, 250});
    EXPECT_EQ(clicks, 1);
    RunFor(3);
    // The content is 1120 + 60 + 24 = 1204 high in a view of 600, leaving 604 to scroll. The
    // finger covers only 450, so the list must glide the rest after the release and stop exactly
    // at its end.
    EXPECT_EQ(view->content->LocalPosition(), Vec3(0, 4 * 280 + 3 * 20 + 24 - 600));
    EXPECT_EQ(view->NormalizedPosition().y, 0);

    // Brings the pointer over the list first, as the wheel acts on what lies under it.
    InputFeed::FingerMove(0, kMiddle);
    InputFeed::Wheel(10);
    RunFor(3);
    EXPECT_EQ(view->content->LocalPosition(), Vec3());
}

TEST_F(InterfaceTest, ASliderFollowsTheFingerAndAToggleFlips) {
    const Ref<Object> slider = Show("{use: ui/slider, with: {size: [100, 500]}}");
    // Moving 100 up raises the value from 0.5 to 0.75, so the handle's full travel is 400 of the
    // 500 units. The 300 sideways leave the slider's width but neither stop the drag nor change
    // the value.
    Drag(kMiddle, kMiddle + Vec2{300, 100});
    EXPECT_NEAR(slider->Find<Slider>()->Value(), 0.75f, 0.001f);
    EXPECT_NEAR(slider->FindChild("handle")->LocalPosition().y, 100, 0.1f);

    const Ref<Object> toggle =
        Show("{use: ui/toggle, with: {onChange: lamp/Object.SetActive, isOn: true}, children: [{name: lamp}]}");
    // The toggle starts on, and the tap passes its new state, off, to the lamp as the argument of
    // SetActive.
    Tap(kMiddle);
    EXPECT_FALSE(toggle->FindChild("lamp")->IsActive() || toggle->FindChild("when_on")->IsActive());
}

TEST_F(InterfaceTest, AnInputFieldTakesWholeCharactersUpToItsLimitWhileFocused) {
    const Ref<InputField> field = Show("{use: ui/input_field, with: {limit: 3}}")->Find<InputField>();
    // Typed before the field has focus, so it must not show up in the text.
    InputFeed::Text("x");
    Tap(kMiddle);
    EXPECT_TRUE(Device::IsTextInputOn());
    // The limit counts characters, not bytes: the third letter takes two bytes in UTF-8, yet it
    // fits and the fourth character is dropped. Backspace then removes both of its bytes together.
    InputFeed::Text("Zoë!");
    Step();
    EXPECT_EQ(field->label->Text(), "Zoë");
    InputFeed::KeyDown(Key::Backspace);
    Step();
    Tap({5, 5});
    EXPECT_FALSE(field->HasFocus());
    EXPECT_EQ(field->Text(), "Zo");
    EXPECT_FALSE(Device::IsTextInputOn());

    field->kind = InputField::Kind::Digits;
    field->SetText("1a-2");
    EXPECT_EQ(field->Text(), "12");
}

}  // namespace
}  // namespace roam
