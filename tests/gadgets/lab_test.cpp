/*
 * Exercises the school's laboratory and blackboard frame by frame, with waits given as numbers of
 * steps. Bottles and flask talk through the animator parameters click and handled: the flask takes
 * a click into its lowest empty layer, mixes neighbouring layers, and pours from the top once the
 * boiler's plate detects it. A flask can also take its state from a network stream, which is
 * checked value by value before it is applied. The blackboard tests hold a chalk or duster, feed
 * in a finger and read the painted pixels back.
 */
#include <cmath>
#include <limits>

#include "core/scene_config.h"
#include "gadgets/apparatus.h"
#include "gadgets/blackboard.h"
#include "gadgets/mixer_flask.h"
#include "items/item/dollhouse_item.h"
#include "items/item_detector.h"
#include "items/room.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/render/art/picture.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using Level = DollhouseMixerFlask::LevelState;

/// Three bottles over a spot at the origin, a flask on it, and a boiler whose plate holds nothing yet.
constexpr const char* kLab = R"(
name: lab
children:
  - {name: spot}
  - {name: bottle_0, Animator: {controller: {params: {click: false, handled: false}}}}
  - {name: bottle_1, Animator: {controller: {params: {click: false, handled: false}}}}
  - {name: bottle_2, Animator: {controller: {params: {click: false, handled: false}}}}
  - name: flask
    DollhouseMixerFlask:
      targetPosition: spot
      sourceFluids: [bottle_0, bottle_1, bottle_2]
      insideFluids: [layer_0, layer_1, layer_2]
      colorVariants: ["#0000FF", "#FF0000", "#FFFF00", "#FF00FF", "#00FF00", "#FF8000", "#804000"]
    children:
      - {name: layer_0, SpriteRenderer: {}}
      - {name: layer_1, SpriteRenderer: {}}
      - {name: layer_2, SpriteRenderer: {}}
  - name: boiler
    at: [20, 0]
    Animator: {controller: {params: {process_default: false, process_red: false, reset: trigger}}}
    DollhouseApparatus: {detectorObject: plate, pSystem: steam, boilingObject: boiling, glassBallObject: ball}
    children:
      - {name: plate, dollhouseItemDetector: {}}
      - {name: steam, ParticleEmitter: {sprites: school/steam}}
      - {name: boiling, SpriteRenderer: {}}
      - {name: ball, SpriteRenderer: {}}
)";

// Bottle n gives colour n of the flask's colorVariants: 0 is blue, 1 red and 2 yellow. The
// mixtures follow them: 3 magenta, 4 green, 5 orange and 6 brown. The checks on ColorOf and
// GetColorIndex use these indices, with -1 for no colour.
class LabTest : public EngineTest {
protected:
    LabTest() : lab(Spawn(kLab)) { Step(); }

    DollhouseMixerFlask& Flask() const { return *lab->FindChild("flask")->Find<DollhouseMixerFlask>(); }
    Animator& Bottle(int number) const { return *lab->FindChild("bottle_" + std::to_string(number))->Find<Animator>(); }
    Animator& Boiler() const { return *lab->FindChild("boiler")->Find<Animator>(); }
    // The two parameters work as a pair: click asks for fluid and handled says that a layer has
    // taken it. Clearing handled makes this a fresh click; without that, a second click on the
    // same bottle, as in Fill({0, 0, 1}), would be passed over.
    void Click(int bottle) const {
        Bottle(bottle).SetBool("click", true);
        Bottle(bottle).SetBool("handled", false);
    }
    /// Long enough for a layer to fade in, mix or pour out.
    void Settle() { Step(40); }
    // One frame lets a layer take the click, and the wait lets it fade in before the next bottle.
    // Mixing starts only after that, so a test that wants the mixture settles once more.
    void Fill(std::initializer_list<int> bottles) {
        for (const int bottle : bottles) {
            Click(bottle);
            Step();
            Settle();
        }
    }
    // Writes the flask into the detector directly, so it need not be moved to the boiler, which
    // stands 20 units away.
    void PutOnPlate() const {
        Boiler().object->FindChild("plate")->Find<dollhouseItemDetector>()->detectedObject = Flask().object;
    }

    Ref<Object> lab;
};

// Uses the school's own flask template in place of the one in the scene above, since the colours
// its layers start with are what is tested.
TEST_F(LabTest, TheSchoolsEmptyFlaskStaysClearInARoomAtAnyTimeOfDay) {
    SceneConfig& config = *Spawn("{name: tint, SceneConfig: {}}")->Find<SceneConfig>();
    const Ref<DollhouseRoom> room = Spawn("{name: room, DollhouseRoom: {}}")->Find<DollhouseRoom>();
    const Ref<Object> flask = Spawn("{use: school/mixer_flask, name: lab_flask}");
    Step();
    DollhouseItem& item = *flask->Find<DollhouseItem>();
    item.dollRoom = room;
    // Both lights have an alpha of 1, so tinting that wrote the light's colour straight onto an
    // empty layer would make it visible. The second light is dim and bluish, unlike full daylight.
    for (const Color light : {Color{1, 1, 1, 1}, Color{0.5f, 0.5f, 0.6f, 1}}) {
        config.lerpCol = light;
        item.UpdateTinting();
        for (int layer = 0; layer < 3; ++layer) {
            const Ref<Object> liquid = flask->FindChild("flask_liquid_" + std::to_string(layer));
            EXPECT_EQ(liquid->Find<SpriteRenderer>()->color.a, 0) << "layer " << layer;
        }
    }
}

TEST_F(LabTest, AClickFillsTheLowestEmptyLayerOnceAndOnlyOnTheSpot) {
    // The flask is out of reach at 1.2 units from the spot and within reach at 0.5, so the limit
    // lies somewhere between the two.
    Flask().object->SetPosition({1.2f, 0, 0});
    Click(0);
    Step(3);
    EXPECT_EQ(Flask().StateOf(0), Level::OFF) << "a flask off the spot takes nothing";
    EXPECT_FALSE(Bottle(0).GetBool("handled")) << "the click waits for a flask";

    // No new click is made here. The one from before is still unhandled, and the flask takes it as
    // soon as it is near enough.
    Flask().object->SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(Flask().StateOf(0), Level::FILLING);
    EXPECT_EQ(Flask().ColorOf(0), 0);
    EXPECT_EQ(Flask().StateOf(1), Level::OFF) << "the layer above found the click handled";
    EXPECT_TRUE(Bottle(0).GetBool("handled"));
    Settle();
    EXPECT_EQ(Flask().StateOf(0), Level::WAITING);
    EXPECT_FLOAT_EQ(Flask().object->FindChild("layer_0")->Find<SpriteRenderer>()->color.a, 1);
}

TEST_F(LabTest, NeighbouringLayersMixAndAThirdMixesWithTheMixture) {
    // Filling waits long enough for the layers to fade in, and the further wait is for the mixing.
    // Both layers then hold colour 3, so a mixture spreads over the two layers that made it.
    Fill({0, 1});
    Settle();
    EXPECT_EQ(Flask().ColorOf(0), 3) << "blue and red";
    EXPECT_EQ(Flask().ColorOf(1), 3);
    // The yellow layer meets colour 3, which contains no yellow, and the pair gives 6.
    // GetColorIndex speaks for the flask as a whole.
    Fill({2});
    Settle();
    EXPECT_EQ(Flask().GetColorIndex(), 6) << "yellow on a mixture without it";
}

TEST_F(LabTest, TheBoilerPoursFromTheTopAndKeepsBoilingOnceEmpty) {
    // Two blue layers lie under a red one, so the top layer and the rest set different parameters
    // on the boiler: process_red first and process_default afterwards.
    Fill({0, 0, 1});
    PutOnPlate();
    Step();
    EXPECT_EQ(Flask().StateOf(2), Level::POURING);
    EXPECT_NE(Flask().StateOf(1), Level::POURING) << "one layer at a time";
    EXPECT_TRUE(Boiler().GetBool("process_red"));
    EXPECT_FALSE(Boiler().GetBool("process_default"));
    EXPECT_EQ(Boiler().object->FindChild("boiling")->Find<SpriteRenderer>()->color, kWhite);
    // Layers pour one after another, so the wait has to cover three pours in a row; four rounds of
    // 40 frames leave some over.
    for (int i = 0; i < 4; ++i) Settle();
    EXPECT_EQ(Flask().StateOf(0), Level::OFF);
    EXPECT_EQ(Flask().GetColorIndex(), -1);
    EXPECT_TRUE(Boiler().GetBool("process_default")) << "the blue layers boiled";
    const Color blue = Boiler().object->FindChild("boiling")->Find<SpriteRenderer>()->color;
    // The boiling takes the fluid's colour a quarter of the way to white, which for blue is (0.25,
    // 0.25, 1).
    EXPECT_EQ(blue, Lerp(Color{0, 0, 1, 1}, kWhite, 0.25f));
    // The flask has no colour left, and its index is -1. This extra frame shows that the boiler
    // does not take that as a reason to stop; taking the flask off the plate does it below.
    Step();
    EXPECT_TRUE(Boiler().GetBool("process_default")) << "an empty flask leaves the boiling as it was";

    Boiler().object->FindChild("plate")->Find<dollhouseItemDetector>()->detectedObject = nullptr;
    Step();
    EXPECT_FALSE(Boiler().GetBool("process_default"));
    EXPECT_FALSE(Boiler().GetBool("process_red"));
}

TEST_F(LabTest, AFlaskTakesOnlyTheFirstSoundStreamOfTheOwner) {
    struct Case {
        const char* what;
        std::vector<Json> values;
        bool valid;
    };
    // A stream has twelve values: state, timer, colour and mixed colour for the three layers in
    // turn. The caller gives the lowest layer and the other two are filled in as empty, so a case
    // is decided by its first four values.
    const auto stream = [](std::initializer_list<Json> first) {
        std::vector<Json> values(first);
        for (int level = 1; level < 3; ++level) {
            for (const Json& value : {Json(0), Json(0.0), Json(-1), Json(-1)}) values.push_back(value);
        }
        return values;
    };
    // States run from 0 to 5 and colours from -1, for none, to 6. Some states ask for more:
    // filling (1) needs a colour and mixing (3) a mixed colour. The timer has to be a finite
    // number, and eleven and thirteen values stand on either side of the right length.
    const Case cases[] = {
        {"an empty flask", stream({0, 0.0, -1, -1}), true},
        {"a still layer", stream({2, 0.2, 6, -1}), true},
        {"a layer mixing", stream({3, 0.1, 0, 3}), true},
        {"a state beyond the last", stream({6, 0.0, 0, 0}), false},
        {"a negative state", stream({-1, 0.0, 0, 0}), false},
        {"a colour beyond the seven", stream({2, 0.0, 7, -1}), false},
        {"a colour below none", stream({0, 0.0, -2, -1}), false},
        {"a mixed colour beyond the seven", stream({0, 0.0, -1, 9}), false},
        {"no colour where filling shows one", stream({1, 0.0, -1, -1}), false},
        {"no mixed colour while mixing", stream({3, 0.0, 2, -1}), false},
        {"an endless timer", stream({2, std::numeric_limits<double>::infinity(), 1, -1}), false},
        {"a timer that is no number", stream({2, std::nan(""), 1, -1}), false},
        {"a timer that is text", stream({2, "soon", 1, -1}), false},
        {"eleven values", std::vector<Json>(11, Json(0)), false},
        {"thirteen values", std::vector<Json>(13, Json(0)), false},
    };
    for (const Case& c : cases) EXPECT_EQ(DollhouseMixerFlask::IsValidStream(c.values), c.valid) << c.what;

    // A refused stream must change nothing and leave the flask uninitialised, so that the next
    // sound one still counts as the first.
    NetworkValues bad(stream({3, 0.0, 2, -1}));
    Flask().ReadStream(bad);
    EXPECT_FALSE(Flask().IsInitialised());
    EXPECT_EQ(Flask().StateOf(0), Level::OFF);

    NetworkValues good(stream({2, 0.2, 5, -1}));
    Flask().ReadStream(good);
    EXPECT_TRUE(Flask().IsInitialised());
    EXPECT_EQ(Flask().StateOf(0), Level::WAITING);
    EXPECT_EQ(Flask().ColorOf(0), 5);

    // This stream is sound and describes an empty flask, so only the rule that the first one wins
    // keeps the layer as it was.
    NetworkValues later(stream({0, 0.0, -1, -1}));
    Flask().ReadStream(later);
    EXPECT_EQ(Flask().StateOf(0), Level::WAITING) << "later streams are read and passed over";
}

TEST(MixedColorTest, FollowsTheTableOfMixtures) {
    // Rows are two colours and their mixture. A colour with itself stays, two of the basic colours
    // give 3, 4 or 5 in either order, and a mixture with the basic colour it lacks gives 6, as
    // blue with orange does. Colour 6 absorbs what it meets in these rows, while 3 with 4 gives 4.
    const int cases[][3] = {{2, 2, 2}, {0, 1, 3}, {1, 0, 3}, {0, 2, 4}, {2, 1, 5}, {0, 5, 6},
                            {4, 1, 6}, {3, 2, 6}, {3, 4, 4}, {6, 0, 6}, {5, 6, 6}};
    for (const auto& [a, b, mixed] : cases) EXPECT_EQ(DollhouseMixerFlask::MixedColor(a, b), mixed) << a << " " << b;
}

TEST_F(LabTest, TheBurnerBubblesForTwoSecondsAndClearsItsClickAfterOne) {
    const Ref<Object> burner = Spawn("{use: school/bubble_burner}");
    Step();
    Animator& animator = *burner->Find<Animator>();
    SpriteRenderer& bubbles = *burner->FindChild("bubbles")->Find<SpriteRenderer>();
    SpriteRenderer& tube = *burner->FindChild("tube")->Find<SpriteRenderer>();
    EXPECT_FALSE(bubbles.IsEnabled());
    animator.SetBool("click", true);
    // The checks fall at 30, 75 and 125 frames after the click: full bubbles, then a cleared click
    // while the bubbles fade, then everything hidden. Clearing the click early must therefore not
    // cut the bubbling short.
    Step(30);
    EXPECT_TRUE(bubbles.IsEnabled());
    EXPECT_FLOAT_EQ(bubbles.color.a, 1);
    EXPECT_EQ(tube.GetSprite(), Load<Sprite>("school/tube_2")) << "the tube fills a frame each fifth of a second";
    EXPECT_TRUE(animator.GetBool("click"));
    Step(45);
    EXPECT_FALSE(animator.GetBool("click")) << "cleared after a second";
    EXPECT_LT(bubbles.color.a, 1) << "fading out";
    EXPECT_TRUE(bubbles.IsEnabled());
    Step(50);
    EXPECT_FALSE(bubbles.IsEnabled());
    EXPECT_FALSE(tube.IsEnabled());
}

/// The school's board, with a red chalk held 2 units right of its middle.
class BlackboardTest : public EngineTest {
protected:
    BlackboardTest()
        : board(Spawn("{use: school/blackboard}")),
          chalk(Spawn("{name: chalk, at: [2.4, 0.3], SpriteRenderer: {sprite: school/chalk_red_held}}")) {
        Step();
        Board().iteminhand = chalk;
    }
    // The fed input is static and outlives the fixture, so a finger left down here would reach the
    // next test.
    ~BlackboardTest() override { InputFeed::ReleaseAll(); }

    DollhouseBlackboard& Board() const { return *board->FindChild("slate")->Find<DollhouseBlackboard>(); }
    // Pixel coordinates are cut to whole numbers, and the colour is read from the drawing itself,
    // not from what is shown on the screen.
    Color At(Vec2 pixel) const {
        return ColorOfPixel(Board().Drawing()->Pixels().At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
    }
    Color AtWorld(Vec2 world) const { return At(Board().WorldToPixelCoords(world)); }
    static bool IsRed(Color c) { return c.r > 0.99f && c.g < 0.01f && c.b < 0.01f; }

    Ref<Object> board;
    Ref<Object> chalk;
};

TEST_F(BlackboardTest, AChalkRestsHalfASecondThenPaintsAroundItsTip) {
    InputFeed::FingerDown(0, {100, 100});
    Step(20);
    // The chalk is held at x = 2.4 and its tip is 0.4 units to the left, at 2.0. The hand's own
    // position is checked later to stay unpainted.
    const Vec2 tip{2, 0.3f};
    EXPECT_FALSE(IsRed(AtWorld(tip))) << "not before half a second";
    Step(20);
    EXPECT_TRUE(IsRed(AtWorld(tip)));
    EXPECT_FALSE(IsRed(AtWorld({2.4f, 0.3f}))) << "the tip, not the hand, paints";
    const Vec2 centre = Board().WorldToPixelCoords(tip);
    // One pixel from the centre is red and two are not, which makes the stamp 3 by 3.
    EXPECT_TRUE(IsRed(At(centre + Vec2{1, 1})));
    EXPECT_FALSE(IsRed(At(centre + Vec2{2, 0}))) << "a chalk paints three pixels square";

    // The hand jumps a whole unit within one frame, taking the tip from 2.0 to 1.0. The board has
    // to fill in the stroke between, or just its two ends would be red.
    chalk->SetPosition({1.4f, 0.3f, 0});
    Step();
    for (float x = 1.0f; x <= 2.0f; x += 0.01f)
        EXPECT_TRUE(IsRed(AtWorld({x, 0.3f}))) << "a line without gaps at " << x;
}

TEST_F(BlackboardTest, TheDusterWipesInSquaresOfFortyOnePixels) {
    // chalkWidth is a reach from the centre, not a full width: in the corner test below, a width
    // of 3 stamped at (0, 0) colours (3, 3). A value of 40 therefore covers more than the duster's
    // 41 pixels.
    Board().chalkColor = {1, 0, 0, 1};
    Board().chalkWidth = 40;  // A red square wider than the duster.
    Board().BrushTemplate({0, 0});
    // The board picks its tool from the sprite of the item in hand during a frame, even with no
    // finger down.
    chalk->Find<SpriteRenderer>()->SetSprite(Load<Sprite>("school/board_duster"));
    Step();
    EXPECT_EQ(Board().chalkWidth, DollhouseBlackboard::kEraserWidth);
    const Vec2 centre = Board().WorldToPixelCoords({0, 0.1f});
    Board().BrushTemplate({0, 0.1f});
    const auto isBoard = [&](Vec2 pixel) {
        const Color c = At(pixel), e = Board().eraserColor;
        return std::abs(c.r - e.r) + std::abs(c.g - e.g) + std::abs(c.b - e.b) < 0.02f;
    };
    // Forty-one pixels are the centre and 20 on either side, so an offset of 20 is wiped and 21
    // keeps the red from underneath.
    EXPECT_TRUE(isBoard(centre + Vec2{20, -20}));
    EXPECT_TRUE(isBoard(centre + Vec2{-20, 20}));
    EXPECT_TRUE(IsRed(At(centre + Vec2{21, 0})));
    EXPECT_TRUE(IsRed(At(centre + Vec2{0, 21})));
}

TEST_F(BlackboardTest, AStampAtACornerIsClippedThereAndNeverWraps) {
    const float right = static_cast<float>(Board().Drawing()->Width() - 1);
    const float top = static_cast<float>(Board().Drawing()->Height() - 1);
    Board().chalkColor = {1, 0, 0, 1};
    Board().chalkWidth = 3;
    const Vec2 corner{-4, -2.22f};
    // The checks below rely on this corner being pixel (0, 0), so the test stops if the board's
    // mapping ever changes.
    ASSERT_EQ(Board().WorldToPixelCoords(corner), Vec2(0, 0));
    Board().BrushTemplate(corner);
    EXPECT_TRUE(IsRed(At({0, 0})));
    EXPECT_TRUE(IsRed(At({3, 3})));
    // Three columns and rows of the stamp fall outside the drawing. Written without clipping, a
    // pixel left of column 0 would land at the far right of a neighbouring row.
    for (float row = 0; row <= 3; ++row) EXPECT_FALSE(IsRed(At({right, row}))) << "row " << row;
    for (float column = 0; column <= 3; ++column) EXPECT_FALSE(IsRed(At({column, top}))) << "column " << column;
}

TEST_F(BlackboardTest, ATouchThatBeginsOffEverythingDrawsNothingUntilLifted) {
    // The finger goes down at the same screen point both times, so what differs between the two
    // touches is where the chalk is when they begin.
    chalk->SetPosition({40, 40, 0});
    InputFeed::FingerDown(0, {100, 100});
    Step(2);
    // The chalk comes back while the first touch still lasts. Forty frames would be long enough to
    // paint, so the clean board shows that the touch was ruled out when it began.
    chalk->SetPosition({2.4f, 0.3f, 0});
    Step(40);
    EXPECT_FALSE(IsRed(AtWorld({2, 0.3f})));
    InputFeed::FingerUp(0, {100, 100});
    Step(3);
    InputFeed::FingerDown(0, {100, 100});
    Step(40);
    EXPECT_TRUE(IsRed(AtWorld({2, 0.3f})));
}

}  // namespace
}  // namespace roam
