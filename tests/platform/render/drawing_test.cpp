/*
 * Draws small spawned scenes off screen and checks single pixels, frame statistics and pictures
 * read back from textures. The Drawing fixture starts the graphics with a screen and a camera, and
 * stops them when a test ends. ColorAt captures the scene as it stands, painting at once whatever
 * is still missing, while a plain DrawFrame leaves new pictures to be painted aside. Tests about
 * painting therefore call DrawFrame and read the statistics before they ask for a colour, and
 * DrawUntilPainted brings them to a settled state. The atlas tests replace the small screen with
 * one of 2400 pixels, so that each picture needs tiles of its own.
 */
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/device/screen.h"
#include "platform/render/art/painter.h"
#include "platform/render/art/picture.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/shape_renderers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_layout.h"
#include "platform/render/texture.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/text.h"
#include "support/engine_test.h"

namespace roam {
namespace {

// Colours are 0xRRGGBB without alpha, as ColorAt returns them. kNothing is the black background of
// the camera, so a black picture could not be told from an empty place.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kNothing = 0x000000;

/// A screen of 20 by 20 units around the origin.
class Drawing : public EngineTest {
public:
    Drawing() {
        // A unit of the world is 100 units of the drawing, so test/box is 4 by 4 around its
        // object. It is white, so it shows the renderer's colour unchanged.
        AddContent("art/test.svg",
                   R"(<svg><g id="box"><rect x="-200" y="-200" width="400" height="400" fill="#fff"/></g></svg>)");
        // With 400 pixels for 20 units, a unit is 20 pixels.
        Screen::Resize(400, 400);
        Spawn("{name: camera, at: [0, 0, -20], Camera: {size: 10, background: '#000'}}");
        EXPECT_TRUE(Graphics::StartOffscreen());
    }
    // Runs before the destructor of EngineTest, so the graphics stop while the base fixture still
    // exists.
    ~Drawing() override { Graphics::Stop(); }

    /// A camera that looks at a red sitter, and a print on the interface that shows what it sees.
    Ref<Object> SpawnStudio() {
        // The lens and the sitter stand at x = 50, far outside the main camera's view of -10 to
        // 10, so the sitter reaches the screen only by way of the texture. The lens sees 2 units
        // of height and the sitter is 4 wide and high, so red fills the photo. The anchor and its
        // alias make the lens and the print share one texture.
        return Spawn(R"({name: studio, children: [
            {name: lens, at: [50, 0], Camera: {size: 1, target: &photo {size: 32}}},
            {name: sitter, at: [50, 0], SpriteRenderer: {sprite: test/box, color: '#F00'}},
            {name: canvas, Canvas: {}, children: [{name: print, Widget: {size: 400}, Image: {texture: *photo}}]}]})");
    }

    /// Pictures that have not been seen before are painted beside the frames that show them.
    static void DrawUntilPainted() {
        // One frame has to come before the loop: it is drawing that finds a picture missing and
        // starts the painting, so IsPainting could still be false here.
        Graphics::DrawFrame();
        // The limit of 200 rounds makes a painting that does not end fail the check below instead
        // of hanging the test.
        for (int frame = 0; frame < 200 && Graphics::IsPainting(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Graphics::DrawFrame();
        }
        EXPECT_FALSE(Graphics::IsPainting());
    }

    /// Spawns `shownBefore`, draws it and hides it, then shows so many more tiles than the atlas has blocks, a group at
    /// a time, that the atlas gives up its tiles. Its sprites are the grid's: `grid/back` is blue with a red middle.
    Ref<Object> HideWhileOthersFillTheAtlas(const std::string& shownBefore);

    // The point is given in the world and has to lie in the main camera's view; with the fixture's
    // screen the origin is pixel (200, 200). The mask drops the alpha, so results compare with the
    // constants above.
    static uint32_t ColorAt(Vec2 point) {
        const Vec2 pixel = Camera::Main()->WorldToScreen(point);
        return Graphics::Capture().At(FloorToInt(pixel.x), FloorToInt(pixel.y)) & 0xFFFFFF;
    }
};

TEST_F(Drawing, LayerThenOrderDecideAndWhatLiesBehindTheCameraIsClipped) {
    const auto red = Spawn("{name: a, at: [0, 0, 5], SpriteRenderer: {sprite: test/box, color: [9, 0, 0], order: 2}}")
                         ->Find<SpriteRenderer>();
    const auto blue =
        Spawn("{name: b, SpriteRenderer: {sprite: test/box, color: '#00F', order: 1}}")->Find<SpriteRenderer>();
    // Red lies farther away, at z = 5, yet its order of 2 puts it above blue's 1. Its red of 9 is
    // cut to full brightness.
    EXPECT_EQ(ColorAt({}), kRed);
    // The layer is compared before the order, so blue wins with its lower order.
    blue->sortingLayer = SortingLayer::Ui;
    EXPECT_EQ(ColorAt({}), kBlue);
    // The camera stands at z = -20, so this is behind it.
    blue->object->SetPosition({0, 0, -1000});
    EXPECT_EQ(ColorAt({}), kRed);
    EXPECT_FALSE(blue->IsVisible());
    EXPECT_TRUE(red->IsVisible());
}

TEST_F(Drawing, MaskAppliesWithinItsOrdersAndLiquidStaysLevel) {
    // The mask covers x from 0 to 4, which is the right half of the sprite spawned next.
    Spawn("{name: mask, at: [2, 0], SpriteMask: {sprite: test/box, backOrder: 0, frontOrder: 5}}");
    const auto red = Spawn(
                         "{name: a, angle: 180, SpriteRenderer: {sprite: test/box, color: '#F00', masking: outside, "
                         "liquidLevel: 0.5}}")
                         ->Find<SpriteRenderer>();
    // The sprite is upside down, yet the filled half is the lower one on the screen: (-1, -1) is
    // red, (-1, 1) lies above the level, and (1, -1) is below it but cut away by the mask.
    EXPECT_EQ(ColorAt({-1, -1}), kRed);
    EXPECT_EQ(ColorAt({-1, 1}), kNothing);
    EXPECT_EQ(ColorAt({1, -1}), kNothing);
    // Order 6 is past the mask's front order of 5, so the mask no longer applies.
    red->order = 6;
    EXPECT_EQ(ColorAt({1, -1}), kRed);
}

// Switching a renderer or a mask leaves the hierarchy as it was, and the next frame shows it all the same.
TEST_F(Drawing, ARendererOrMaskSwitchedOnOrOffShowsSoInTheNextFrame) {
    const auto mask = Spawn("{name: mask, at: [2, 0], SpriteMask: {sprite: test/box, backOrder: 0, frontOrder: 5}}")
                          ->Find<SpriteMask>();
    const auto red =
        Spawn("{name: a, SpriteRenderer: {sprite: test/box, color: '#F00', masking: outside}}")->Find<SpriteRenderer>();
    // The point (1, 0) lies under the mask, which begins at x = 0, and (-1, 0) beside it. The
    // first tells whether the mask is on, the second whether the sprite is.
    EXPECT_EQ(ColorAt({1, 0}), kNothing);
    mask->SetEnabled(false);
    EXPECT_EQ(ColorAt({1, 0}), kRed);
    // The mask is still off here, so an empty pixel can only come from the renderer.
    red->SetEnabled(false);
    EXPECT_EQ(ColorAt({1, 0}), kNothing);
    red->SetEnabled(true);
    mask->SetEnabled(true);
    EXPECT_EQ(ColorAt({1, 0}), kNothing);
    EXPECT_EQ(ColorAt({-1, 0}), kRed);
}

TEST_F(Drawing, WhatIsOpaqueCoversAndWhatIsTranslucentBlendsWhetherTexturedOrFlat) {
    Spawn("{name: back, SpriteRenderer: {sprite: test/box, color: '#F00'}}");
    const auto box =
        Spawn("{name: box, SpriteRenderer: {sprite: test/box, color: '#00F', order: 1}}")->Find<SpriteRenderer>();
    const auto flat = Spawn(
                          "{name: flat, MeshRenderer: {vertices: [[-4, -4], [4, -4], [4, 4], [-4, 4]], color: '#00F',"
                          " order: 2}}")
                          ->Find<Renderer>();
    // Half of 255 is 127.5, so either channel may be off by 2 from 128 for rounding. Green has to
    // be exactly zero, as neither colour has any.
    const auto isHalfBlueOverRed = [](uint32_t pixel) {
        const int red = static_cast<int>(pixel >> 16 & 0xFF);
        const int blue = static_cast<int>(pixel & 0xFF);
        return std::abs(red - 128) <= 2 && std::abs(blue - 128) <= 2 && (pixel >> 8 & 0xFF) == 0;
    };
    // The mesh has the higher order and would hide the box, so the textured sprite is tried alone
    // first and the flat mesh after it.
    flat->object->SetActive(false);
    EXPECT_EQ(ColorAt({}), kBlue);
    box->color.a = 0.5f;
    EXPECT_PRED1(isHalfBlueOverRed, ColorAt({}));
    box->object->SetActive(false);
    flat->object->SetActive(true);
    EXPECT_EQ(ColorAt({}), kBlue);
    flat->color.a = 0.5f;
    EXPECT_PRED1(isHalfBlueOverRed, ColorAt({}));
}

TEST_F(Drawing, AMaskLeavesNothingBehindForTheNextMaskDrawnAtItsDepth) {
    Spawn("{name: first_mask, at: [-5, 0], SpriteMask: {sprite: test/box, backOrder: 0, frontOrder: 1}}");
    Spawn("{name: second_mask, at: [5, 0], SpriteMask: {sprite: test/box, backOrder: 2, frontOrder: 3}}");
    Spawn("{name: inside, at: [-5, 0], SpriteRenderer: {sprite: test/box, color: '#F00', order: 1, masking: inside}}");
    // Five times as large, this sprite is 20 units wide and fills the screen. Its order of 3 is
    // within the second mask's range and past the first's, so it should have a single hole, around
    // x = 5.
    Spawn("{name: outside, scale: 5, SpriteRenderer: {sprite: test/box, color: '#00F', order: 3, masking: outside}}");
    EXPECT_EQ(ColorAt({-5, 0}), kBlue) << "the first mask's shape is no longer in the stencil";
    EXPECT_EQ(ColorAt({5, 0}), kNothing);
    EXPECT_EQ(ColorAt({0, 5}), kBlue);
}

TEST_F(Drawing, CameraTextureFreezesWhenItsCameraIsSwitchedOff) {
    const Ref<Object> studio = SpawnStudio();
    Step();
    // The capture draws a frame, so the texture already holds a red picture when the lens is
    // switched off.
    EXPECT_EQ(ColorAt({}), kRed);
    studio->Child(0)->SetActive(false);
    // The sitter changes after the lens is off; a lens that still drew would turn the print blue.
    studio->Child(1)->Find<SpriteRenderer>()->color = Color::Rgb(kBlue);
    EXPECT_EQ(ColorAt({}), kRed);
}

TEST_F(Drawing, CameraTextureSwitchedOffBeforeAnyFrameStillShowsWhatItLookedAt) {
    const Ref<Object> studio = SpawnStudio();
    Step();
    // No frame has been drawn yet, so the texture is still empty and has to be filled once,
    // although its camera is already off.
    studio->Child(0)->SetActive(false);
    EXPECT_EQ(ColorAt({}), kRed);
    // The capture above has filled the texture, so from here on it is frozen and this change must
    // not show.
    studio->Child(1)->Find<SpriteRenderer>()->color = Color::Rgb(kBlue);
    EXPECT_EQ(ColorAt({}), kRed);
}

TEST_F(Drawing, CameraTextureSwitchedOffWhileNothingShowsItKeepsWhatItLooksAtThen) {
    // A seat's portrait is shown in the lobby, hidden through play, and frozen for the results: what the results show
    // is the player at the end, not the picture drawn before play.
    const Ref<Object> studio = SpawnStudio();
    Step();
    EXPECT_EQ(ColorAt({}), kRed);
    studio->FindChild("canvas/print")->SetActive(false);
    // Two frames pass with the print hidden, so the red picture in the texture is older than the
    // sitter's next change.
    Graphics::DrawFrame();
    Graphics::DrawFrame();
    studio->Child(1)->Find<SpriteRenderer>()->color = Color::Rgb(kBlue);
    // The sitter is blue at this moment, and that is what the texture has to keep, even though no
    // frame was drawn between the change and the switch.
    studio->Child(0)->SetActive(false);
    studio->FindChild("canvas/print")->SetActive(true);
    EXPECT_EQ(ColorAt({}), kBlue);
    studio->Child(1)->Find<SpriteRenderer>()->color = Color::Rgb(kRed);
    EXPECT_EQ(ColorAt({}), kBlue) << "frozen from then on";
}

TEST_F(Drawing, ACameraTextureThatNothingShowsIsLeftUntilAFrameShowsItAndThenIsCurrentAtOnce) {
    const Ref<Object> studio = SpawnStudio();
    Step();
    EXPECT_EQ(ColorAt({}), kRed);
    // A plain frame after the capture, so that the count below is taken from the same kind of
    // frame as the one it is compared with.
    Graphics::DrawFrame();
    // The sitter is out of the main camera's sight, so it counts here only because the lens draws
    // it into the texture.
    const int drawnWhileShown = Graphics::Stats().renderers;
    studio->FindChild("canvas/print")->SetActive(false);
    Graphics::DrawFrame();
    Graphics::DrawFrame();
    EXPECT_EQ(Graphics::Stats().renderers, drawnWhileShown - 1) << "the sitter is no longer drawn into the texture";
    studio->Child(1)->Find<SpriteRenderer>()->color = Color::Rgb(kBlue);
    studio->FindChild("canvas/print")->SetActive(true);
    EXPECT_EQ(ColorAt({}), kBlue) << "the first frame that shows the texture again shows what the camera sees now";
}

TEST_F(Drawing, WhatACameraDrawsIsReadBackOnceWhenAsked) {
    // The lens sees y from -1 to 1 and, at twice the width, x from 48 to 52. The sitter reaches
    // from -4 to 0 in height and 48 to 52 across, so it fills exactly the lower half of the photo.
    const Ref<Object> studio = Spawn(R"({name: studio, children: [
        {name: lens, at: [50, 0], Camera: {size: 1, background: '#00F', target: {size: [32, 16]}}},
        {name: sitter, at: [50, -2], SpriteRenderer: {sprite: test/box, color: '#F00'}}]})");
    Texture& photo = *studio->Child(0)->Find<Camera>()->target;
    // The box is painted before the reading is asked for, so the next draw already holds it.
    DrawUntilPainted();
    int readings = 0;
    std::optional<Bitmap> read;
    photo.ReadBackNextDraw([&](Bitmap&& pixels) {
        ++readings;
        read = std::move(pixels);
    });
    Graphics::DrawFrame();
    // A second frame would raise the count to 2 if the request were not used up by the first.
    Graphics::DrawFrame();
    EXPECT_EQ(readings, 1);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->width, 32);
    ASSERT_EQ(read->height, 16);
    // Pixels are 0xAARRGGBB. Of the 16 rows, 0 to 7 are the red half and 8 to 15 the blue
    // background, so rows 2 and 13 keep well away from the border.
    EXPECT_EQ(read->At(16, 2), 0xFFFF0000) << "the box fills the bottom half, which comes first";
    EXPECT_EQ(read->At(16, 13), 0xFF0000FF);
}

TEST_F(Drawing, WhatACameraDrawsIsReadBackOnlyOnceItHoldsThePicturesStillBeingPainted) {
    // A photo's file is read back from the booth's picture: it must not lack what the first frame left out.
    const Ref<Object> studio = Spawn(R"({name: studio, children: [
        {name: lens, at: [50, 0], Camera: {size: 1, background: '#00F', target: {size: [32, 16]}}},
        {name: sitter, at: [50, -2], SpriteRenderer: {sprite: test/box, color: '#F00'}}]})");
    std::optional<Bitmap> read;
    // Asked for before any frame is drawn, when the box has no paint at all. The first draw would
    // show bare background, so the reading has to wait for a later one.
    studio->Child(0)->Find<Camera>()->target->ReadBackWholeDraw([&](Bitmap&& pixels) { read = std::move(pixels); });
    DrawUntilPainted();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->At(16, 2), 0xFFFF0000) << "the box, painted aside after the first frame";
}

TEST_F(Drawing, ACameraThatSeesItsOwnTextureShownSeesTheSpriteInItsPlace) {
    // A booth's camera sees the booth's display, which shows the picture being taken: reading a texture while drawing
    // into it is left undefined by the drawing library, so the picture would depend on the graphics card.
    const Ref<Object> studio = Spawn(R"({name: studio, children: [
        {name: lens, at: [50, 0], Camera: {size: 1, background: '#00F', target: &photo {size: 32}}},
        {name: display, at: [50, 0], SpriteRenderer: {sprite: test/box, texture: *photo}},
        {name: canvas, Canvas: {}, children: [{name: print, Widget: {size: 400}, Image: {texture: *photo}}]}]})");
    Step();
    EXPECT_EQ(ColorAt({}), 0xFFFFFFu) << "the display's own sprite, white";
    // By now the texture holds a white picture. If the display showed its own texture, that white
    // would come back in place of the new red, and a display left out altogether would give the
    // blue background.
    studio->FindChild("display")->Find<SpriteRenderer>()->color = Color::Rgb(kRed);
    EXPECT_EQ(ColorAt({}), kRed) << "and so in every frame, not what the texture held before";
}

TEST_F(Drawing, AMeshShowsACamerasTextureOverItsCorners) {
    // The wall ends at x = 4 and is 4 to 6 units high, so the origin lies on it and (6, 0) beside
    // it. The sitter fills the whole photo, so any point of the wall is red.
    Spawn(R"({name: studio, children: [
        {name: lens, at: [50, 0], Camera: {size: 1, target: &photo {size: 32}}},
        {name: sitter, at: [50, 0], SpriteRenderer: {sprite: test/box, color: '#F00'}},
        {name: wall, MeshRenderer: {vertices: [[-4, -3], [4, -2], [4, 2], [-4, 3]], uvs: [[0, 0], [1, 0], [1, 1], [0, 1]],
         texture: *photo}}]})");
    Step();
    EXPECT_EQ(ColorAt({}), kRed);
    EXPECT_EQ(ColorAt({6, 0}), kNothing);
}

TEST(Png, KeepsEveryPixelWithItsTransparencyAndTheRowsInOrder) {
    // Width and height differ, and the rows hold different pixels, so swapped sides, rows or
    // channels would not compare equal. One pixel is fully transparent and one half.
    Bitmap bitmap(3, 2);
    bitmap.pixels = {0xFFFF0000, 0xFF00FF00, 0x00000000, 0x80400000, 0xFF0000FF, 0xFFFFFFFF};
    const std::optional<Bitmap> again = DecodePng(EncodePng(bitmap));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width, 3);
    EXPECT_EQ(again->height, 2);
    EXPECT_EQ(again->pixels, bitmap.pixels);
    EXPECT_FALSE(DecodePng("not a picture"));
    // A PNG begins with 8 bytes of signature and a 25 byte header chunk, so 40 bytes still tell
    // the size but hold no complete pixel data. That must fail as a whole, not give an empty
    // picture.
    EXPECT_FALSE(DecodePng(EncodePng(bitmap).substr(0, 40)));
}

TEST_F(Drawing, ThousandsOfSpritesAndTextShareOneDrawCall) {
    const Ref<Object> first =
        Spawn("{name: a, SpriteRenderer: {sprite: 'emoji:red-apple'}, TextRenderer: {text: Hello}}");
    // The positions repeat after 16 * 17 = 272 copies and stay between -8 and 8, so every copy is
    // in the camera's view.
    for (int i = 0; i < 2000; ++i) Instantiate(first, {.position = Vec3(i % 16 - 8.0f, i % 17 - 8.0f)});
    DrawUntilPainted();
    // The count is taken from a frame drawn after the painting has ended, when no sprite or letter
    // is left out for want of paint.
    Graphics::DrawFrame();
    EXPECT_EQ(Graphics::Stats().drawCalls, 1);
}

TEST_F(Drawing, APictureSeenForTheFirstTimeIsPaintedAsideButAShotShowsItAtOnce) {
    Spawn("{name: a, at: [-5, 0], SpriteRenderer: {sprite: test/box, color: '#F00'}}");
    Graphics::DrawFrame();
    EXPECT_TRUE(Graphics::IsPainting());
    // Nothing was painted within the frame itself; the work has merely been started beside it.
    EXPECT_EQ(Graphics::Stats().rasterised, 0);
    DrawUntilPainted();
    EXPECT_EQ(ColorAt({-5, 0}), kRed);
    EXPECT_EQ(Graphics::Stats().rasterised, 0);  // It was painted already.

    Spawn("{name: b, at: [5, 0], scale: 4, SpriteRenderer: {sprite: 'emoji:red-apple'}}");
    // The apple has not been painted in any size, so the capture has to paint it within its own
    // frame, which the count shows, and leaves nothing to be done aside.
    EXPECT_NE(ColorAt({5, 0}), kNothing);
    EXPECT_GT(Graphics::Stats().rasterised, 0);
    EXPECT_FALSE(Graphics::IsPainting());
}

TEST_F(Drawing, APictureThatGrowsIsShownFromItsOldPaintWhileTheNewIsPaintedAside) {
    const auto box = Spawn("{name: a, SpriteRenderer: {sprite: test/box, color: '#F00'}}");
    DrawUntilPainted();
    // The box grows from 80 to 320 pixels, so its old paint is too coarse and new tiles are
    // needed.
    box->SetLocalScale({4, 4, 1});
    Graphics::DrawFrame();
    EXPECT_TRUE(Graphics::IsPainting());
    EXPECT_EQ(Graphics::Stats().rasterised, 0);
    // One draw call without any painting means that the box is still shown, from the paint of its
    // old size.
    EXPECT_EQ(Graphics::Stats().drawCalls, 1);
    DrawUntilPainted();
    // The grown box reaches to 8 and the old one to 2, so this point belongs to the new size
    // alone.
    EXPECT_EQ(ColorAt({7, 7}), kRed);
}

// A scene that has just loaded shows some pictures at several sizes in its first frame; none of them was in sight.
TEST_F(Drawing, APictureSeenForTheFirstTimeAtTwoSizesAtOnceIsPaintedAside) {
    Spawn("{name: small, at: [-5, 0], SpriteRenderer: {sprite: test/box, color: '#F00'}}");
    Spawn("{name: large, at: [5, 0], scale: 4, SpriteRenderer: {sprite: test/box, color: '#F00'}}");
    Graphics::DrawFrame();
    EXPECT_TRUE(Graphics::IsPainting());
    EXPECT_EQ(Graphics::Stats().rasterised, 0);
    DrawUntilPainted();
    EXPECT_EQ(ColorAt({-5, 0}), kRed);
    // Only the large box reaches this point: it covers y up to 8, the small one up to 2.
    EXPECT_EQ(ColorAt({7, 7}), kRed);
}

TEST_F(Drawing, TheAtlasKeepsWhatItHoldsWhenItGrows) {
    // More tiles than the atlas has blocks at first, all on the screen at once.
    constexpr int kColumns = 12;
    constexpr int kSprites = 144;
    std::string sheet = "<svg>";
    for (int i = 0; i < kSprites; ++i) {
        // Each tile has a colour of its own with a white disc, so a tile that shows another's
        // paint can be told by its colour.
        sheet += Concat("<g id='tile", i, "'><rect x='-95' y='-95' width='190' height='190' fill='rgb(", i * 3,
                        ",90,160)'/><circle r='40' fill='#fff'/></g>");
    }
    AddContent("art/grid.svg", sheet + "</svg>");
    // 2400 pixels for 24 units make 100 pixels a unit, so each picture is 190 pixels wide.
    Screen::Resize(2400, 2400);
    Camera::Main()->size = 12;
    // Twelve columns, 2 units apart, run from -11 to 11, so the whole grid fits into the view of
    // -12 to 12.
    const auto place = [&](int i) { return Vec2{(i % kColumns - 5.5f) * 2, (i / kColumns - 5.5f) * 2}; };
    for (int i = 0; i < kSprites; ++i) {
        Spawn(Concat("{name: s", i, ", at: [", place(i).x, ", ", place(i).y, "], SpriteRenderer: {sprite: grid/tile", i,
                     "}}"));
    }
    // An exact frame paints what it lacks before it is shown, so the count is the number of tiles
    // painted: one for each sprite.
    Graphics::DrawFrame(Graphics::Quality::Exact);
    EXPECT_EQ(Graphics::Stats().rasterised, kSprites);
    Graphics::DrawFrame(Graphics::Quality::Exact);
    // Painting again here would mean that the atlas lost tiles when it grew.
    EXPECT_EQ(Graphics::Stats().rasterised, 0);
    EXPECT_EQ(ColorAt(place(0)), 0xFFFFFFu);
    // A point 0.8 off the centre both ways is outside the disc of radius 0.4 and inside the square
    // that ends at 0.95, so it shows the tile's own colour.
    EXPECT_EQ(ColorAt(place(0) + Vec2{0.8f, 0.8f}), 0x005AA0u);
    // The last one stored lies in a page that the atlas has grown by.
    EXPECT_EQ(ColorAt(place(kSprites - 1)), 0xFFFFFFu);
    // Tile 143 asks for a red of 429, which is cut to 255, hence FF.
    EXPECT_EQ(ColorAt(place(kSprites - 1) + Vec2{0.8f, 0.8f}), 0xFF5AA0u);
}

// A picture that grows waits for all the tiles of its new size before it shows them. Were those kept so far taken for
// unused, the new size of a large picture in a nearly full atlas would give up each tile for the next, and never show.
TEST_F(Drawing, APictureThatGrowsInANearlyFullAtlasIsShownAtItsNewSize) {
    constexpr int kColumns = 12;
    constexpr int kSprites = 80;  // Of the 96 blocks that the atlas starts with.
    std::string sheet = "<svg>";
    for (int i = 0; i < kSprites; ++i) {
        sheet += Concat("<g id='tile", i, "'><rect x='-95' y='-95' width='190' height='190' fill='rgb(", i * 3,
                        ",90,160)'/><circle r='40' fill='#fff'/></g>");
    }
    // Red, dotted with blue all over, so that none of its tiles is a plain colour, which the atlas would not hold.
    sheet += "<g id='dots'><rect x='-200' y='-200' width='400' height='400' fill='#F00'/>";
    // The dots are 20 apart from -190 to 190, which makes 20 by 20 of them.
    for (int x = -190; x < 200; x += 20) {
        for (int y = -190; y < 200; y += 20) sheet += Concat("<circle cx='", x, "' cy='", y, "' r='4' fill='#00F'/>");
    }
    AddContent("art/grid.svg", sheet + "</g></svg>");
    Screen::Resize(2400, 2400);
    Camera::Main()->size = 12;
    for (int i = 0; i < kSprites; ++i) {
        Spawn(Concat("{name: s", i, ", at: [", (i % kColumns - 5.5f) * 2, ", ", (i / kColumns - 5.5f) * 2,
                     "], SpriteRenderer: {sprite: grid/tile", i, "}}"));
    }
    const auto dots = Spawn("{name: dots, SpriteRenderer: {sprite: grid/dots, order: 1}}");
    DrawUntilPainted();
    // The grid leaves at most 16 of the 96 blocks free, and the new size needs more than 64.
    dots->SetLocalScale({4, 4, 1});  // Eight tiles by eight, and a sliver.
    // The check inside that the painting comes to an end matters as much as the colours below,
    // since a capture would paint missing tiles by itself.
    DrawUntilPainted();
    // At four times the size, 7.2 is 180 in the drawing, halfway between the dots at 170 and 190,
    // and 7.6 is 190, the centre of a dot.
    EXPECT_EQ(ColorAt({7.2f, 7.2f}), kRed);
    EXPECT_EQ(ColorAt({7.6f, 7.6f}), kBlue);
}

// Returns the object switched off, for the caller to show again. The screen stays at 2400 pixels
// and the camera at size 12, and the points that callers check rely on that.
Ref<Object> Drawing::HideWhileOthersFillTheAtlas(const std::string& shownBefore) {
    constexpr int kColumns = 12;
    constexpr int kGroup = 60;
    constexpr int kGroups = 3;
    std::string sheet =
        "<svg><g id='back'><rect x='-95' y='-95' width='190' height='190' fill='#00F'/>"
        "<circle r='40' fill='#F00'/></g>";
    // One tile more than the groups use: number 180 is the one that takes the first block.
    for (int i = 0; i <= kGroup * kGroups; ++i) {
        sheet += Concat("<g id='tile", i, "'><rect x='-95' y='-95' width='190' height='190' fill='rgb(", i * 3,
                        ",90,160)'/><circle r='40' fill='#fff'/></g>");
    }
    AddContent("art/grid.svg", sheet + "</svg>");
    Screen::Resize(2400, 2400);
    Camera::Main()->size = 12;
    // The first block of the atlas is never given up: something else takes it.
    const auto first = Spawn(Concat("{name: first, SpriteRenderer: {sprite: grid/tile", kGroup * kGroups, "}}"));
    Graphics::DrawFrame(Graphics::Quality::Exact);
    first->SetActive(false);
    const Ref<Object> hidden = Spawn(shownBefore);
    // Drawn exactly, so the tiles are certain to be in the atlas before the object is hidden.
    Graphics::DrawFrame(Graphics::Quality::Exact);
    hidden->SetActive(false);
    for (int group = 0; group < kGroups; ++group) {
        // The sprites hang under one parent, so a single switch hides the whole group.
        const Ref<Object> shown = Spawn(Concat("{name: group", group, "}"));
        for (int i = 0; i < kGroup; ++i) {
            Spawn(Concat("{name: s", i, ", at: [", (i % kColumns - 5.5f) * 2, ", ", (i / kColumns - 5.5f) * 2,
                         "], SpriteRenderer: {sprite: grid/tile", group * kGroup + i, "}}"),
                  shown);
        }
        Graphics::DrawFrame(Graphics::Quality::Exact);
        Graphics::DrawFrame(Graphics::Quality::Exact);
        shown->SetActive(false);
        // This frame shows none of the group, so its tiles are out of use when the next group asks
        // for room. A group's 60 tiles fit into the 96 blocks, but two groups' 120 do not.
        Graphics::DrawFrame(Graphics::Quality::Exact);
    }
    return hidden;
}

TEST_F(Drawing, APictureWhoseTilesWereGivenToOthersWhileOutOfSightIsPaintedAsideAgain) {
    const Ref<Object> back = HideWhileOthersFillTheAtlas("{name: back, SpriteRenderer: {sprite: grid/back}}");
    back->SetActive(true);
    // A plain frame, as a capture would paint the lost tiles at once and hide what is tested here.
    Graphics::DrawFrame();
    EXPECT_EQ(Graphics::Stats().rasterised, 0);
    // That painting is under way proves that the tiles really were gone.
    EXPECT_TRUE(Graphics::IsPainting());
    DrawUntilPainted();
    EXPECT_EQ(ColorAt({0, 0}), kRed);
    EXPECT_EQ(ColorAt({0.8f, 0.8f}), kBlue);
}

TEST_F(Drawing, APictureAtTwoSizesWhoseTilesWereGivenToOthersWhileOutOfSightIsPaintedAsideAgain) {
    const Ref<Object> pair = HideWhileOthersFillTheAtlas(R"({name: pair, children: [
        {name: small, at: [-6, 0], SpriteRenderer: {sprite: grid/back}},
        {name: large, at: [4, 0], scale: 3, SpriteRenderer: {sprite: grid/back}}]})");
    pair->SetActive(true);
    Graphics::DrawFrame();
    EXPECT_EQ(Graphics::Stats().rasterised, 0);
    EXPECT_TRUE(Graphics::IsPainting());
    DrawUntilPainted();
    EXPECT_EQ(ColorAt({-6, 0}), kRed);
    EXPECT_EQ(ColorAt({4, 0}), kRed);
    // This is 2.5 off the large picture's centre both ways, or 0.83 at its own scale: outside the
    // red disc and inside the blue square.
    EXPECT_EQ(ColorAt({6.5f, 2.5f}), kBlue);
}

TEST_F(Drawing, APictureThatLostItsPlaceInTheAtlasNeverShowsWhatTookIt) {
    const Ref<Object> studio = HideWhileOthersFillTheAtlas(R"({name: studio, children: [
        {name: lens, at: [50, 0], Camera: {size: 1, background: '#000', target: {size: 64}}},
        {name: back, at: [50, 0], SpriteRenderer: {sprite: grid/back}}]})");
    Texture& photo = *studio->Child(0)->Find<Camera>()->target;
    std::optional<Bitmap> read;
    photo.ReadBackNextDraw([&](Bitmap&& pixels) { read = std::move(pixels); });
    studio->SetActive(true);
    // A plain frame again: it may lack tiles, and it is the one that the reading gets.
    Graphics::DrawFrame();
    ASSERT_TRUE(read);
    // While its tiles are painted aside it shows nothing; never the pictures that have its old place.
    for (const Vec2 point : {Vec2{32, 32}, Vec2{60, 60}}) {
        const uint32_t color = read->At(static_cast<int>(point.x), static_cast<int>(point.y));
        EXPECT_TRUE(color == 0xFF000000 || color == 0xFF000000 + (point.x == 32 ? kRed : kBlue)) << std::hex << color;
    }

    // Switched off now, the camera draws once more, and its frozen texture lacks nothing.
    read.reset();
    // The first request was used up by the frame above, so a new one is needed.
    photo.ReadBackNextDraw([&](Bitmap&& pixels) { read = std::move(pixels); });
    studio->Child(0)->Find<Camera>()->SetEnabled(false);
    Graphics::DrawFrame();
    ASSERT_TRUE(read) << "the camera drew its last frame while tiles were still being painted";
    // Black is no longer accepted here: a frozen picture is not drawn again, so a gap would stay
    // in it.
    EXPECT_EQ(read->At(32, 32), 0xFF000000 + kRed);
    EXPECT_EQ(read->At(60, 60), 0xFF000000 + kBlue);
}

// A cover that rises over a scene that is being left draws that scene once, and itself in every frame.
TEST_F(Drawing, WhatIsHeldBehindACoverStandsStillWhileTheCoverMovesOnUntilTheNextScene) {
    AddContent("scenes/next.yaml", "- {name: nothing}");
    const auto sitter = Spawn("{name: sitter, SpriteRenderer: {sprite: test/box, color: '#F00'}}");
    const auto cover = Spawn("{name: cover, at: [6, 6], SpriteRenderer: {sprite: test/box, color: '#00F', order: 1}}");
    cover->KeepAcrossScenes();
    // The next scene brings no camera, and ColorAt needs a main one.
    Scenes::FindByName("camera")->KeepAcrossScenes();
    Graphics::HoldBehind(cover->Find<SpriteRenderer>());
    // The first frame after the hold draws the sitter where it stands now, and this is what later
    // frames keep showing.
    EXPECT_EQ(ColorAt({}), kRed);
    sitter->SetPosition({-6, -6});
    EXPECT_EQ(ColorAt({}), kRed) << "what lies behind is drawn as it was when held";
    EXPECT_EQ(ColorAt({-6, -6}), kNothing);
    cover->SetPosition({0, 0});
    EXPECT_EQ(ColorAt({}), kBlue) << "the cover itself is drawn as it is now";
    cover->SetPosition({6, 6});
    EXPECT_EQ(ColorAt({}), kRed);

    LoadScene("next");
    EXPECT_EQ(ColorAt({}), kNothing) << "the next scene is drawn as it is";
    // The cover was kept across the scenes and is still drawn, while the picture held behind it is
    // gone.
    EXPECT_EQ(ColorAt({6, 6}), kBlue);
}

TEST_F(Drawing, WhatIsHeldIsLetGoWhenAskedOrWhenItsCoverGoes) {
    const auto sitter = Spawn("{name: sitter, SpriteRenderer: {sprite: test/box, color: '#F00'}}");
    const auto cover = Spawn("{name: cover, at: [6, 6], SpriteRenderer: {sprite: test/box, color: '#00F', order: 1}}");
    Graphics::HoldBehind(cover->Find<SpriteRenderer>());
    EXPECT_EQ(ColorAt({}), kRed);
    sitter->SetPosition({-6, -6});
    // Letting go with null makes the sitter's move visible at once, so the origin is empty.
    Graphics::HoldBehind(nullptr);
    EXPECT_EQ(ColorAt({}), kNothing);

    sitter->SetPosition({});
    // A new hold, with the sitter back at the origin, so that the picture kept is red once more.
    Graphics::HoldBehind(cover->Find<SpriteRenderer>());
    EXPECT_EQ(ColorAt({}), kRed);
    sitter->SetPosition({-6, -6});
    cover->Destroy();
    // The hold is expected to be gone after a step, not at the very call of Destroy.
    Step();
    EXPECT_EQ(ColorAt({}), kNothing);
}

TEST_F(Drawing, TextShrinksIntoItsBox) {
    const Rect box = Rect::Around({}, {4, 1});
    TextLayout layout;
    layout.Set("A <color=#FF0000>rather long</color> line for a small box <sprite=emoji:star>",
               {.size = 1, .minSize = 0.1f}, box);
    // Cutting the bounds to the box changes nothing, which means that the text lies wholly inside
    // it.
    EXPECT_EQ(layout.Bounds().Within(box), layout.Bounds());
    // Well above the smallest size of 0.1, so the layout must look for a size that fits and not
    // simply fall to the minimum.
    EXPECT_GT(layout.FontSize(), 0.3f);
}

TEST_F(Drawing, EachGrabGetsItsOwnFrameInTurnAndTheLastAtTheFinish) {
    const auto box = Spawn("{name: a, SpriteRenderer: {sprite: test/box, color: '#F00'}}")->Find<SpriteRenderer>();
    DrawUntilPainted();
    // A grab may be delivered on another thread, so the list is locked both when it is filled and
    // when it is compared.
    std::mutex lock;
    std::vector<uint32_t> centres;  // As 0xRRGGBB.
    const auto grab = [&](FrameGrab&& frame) {
        // Four bytes make a pixel, and rows follow one another without a gap. The cast comes first
        // so that the product is not computed as an int.
        const size_t at = (static_cast<size_t>(frame.height / 2) * frame.width + frame.width / 2) * 4;
        std::scoped_lock hold(lock);
        centres.push_back(uint32_t{frame.rgba[at]} << 16 | uint32_t{frame.rgba[at + 1]} << 8 | frame.rgba[at + 2]);
    };
    // The colours follow no regular turn, and two equal ones stand side by side, so a frame that
    // is lost, doubled or late changes the list.
    const std::vector<uint32_t> shown = {kRed, kBlue, kBlue, kRed, kBlue};
    for (const uint32_t colour : shown) {
        box->color = colour == kRed ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
        // A request is good for one frame, so it is made anew before each.
        Graphics::GrabNextFrame(grab);
        Graphics::DrawFrame();
    }
    // Waits for the grabs still under way. Without it the last frames could be missing from the
    // list, or arrive when the variables that the callback refers to no longer exist.
    Graphics::FinishGrabs();
    std::scoped_lock hold(lock);
    EXPECT_EQ(centres, shown);
}

}  // namespace
}  // namespace roam
