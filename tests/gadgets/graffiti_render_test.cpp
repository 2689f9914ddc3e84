/*
 * Sprays a picture at chosen points of a wall and reads single pixels back, to check where paint
 * lands, that a point too close to the last stamp is skipped, and that spraying without a picture
 * erases.
 */
#include "gadgets/graffiti_render.h"
#include "platform/render/art/picture.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using GraffitiRenderTest = EngineTest;

TEST_F(GraffitiRenderTest, ASprayShowsItsPictureWhereItsNozzleGoesAndNothingElse) {
    const Ref<Object> wall = Spawn("{use: mail/graffiti_wall}");
    Step();
    const Ref<GraffitiRender> paint = wall->FindChild("paint")->Find<GraffitiRender>();
    // PixelAt turns a point in the world into a pixel of the drawing, so the test can name places
    // relative to the wall.
    const auto alpha = [&](Vec2 at) {
        const GraffitiRender::Pixel pixel = paint->PixelAt(at);
        return ColorOfPixel(paint->Drawing()->Pixels().At(pixel.x, pixel.y)).a;
    };
    const Vec2 arc = wall->Position().XY() + Vec2{0, 2.6f};  // The top of the rainbow's red band.
    const Vec2 aside = wall->Position().XY() + Vec2{-2.4f, 2.6f};
    EXPECT_EQ(alpha(arc), 0) << "a wall starts clear";

    const Asset<Sprite> rainbow(Sprite::Load("mail/spray_rainbow"));
    paint->UpdateTexture(arc, rainbow);
    const Color painted = ColorOfPixel(paint->Drawing()->Pixels().At(paint->PixelAt(arc).x, paint->PixelAt(arc).y));
    EXPECT_GT(painted.a, 0.9f);
    EXPECT_GT(painted.r, painted.b) << "red, as the picture is there";
    EXPECT_EQ(alpha(aside), 0) << "out of the nozzle's reach";

    paint->UpdateTexture(arc + Vec2{0.01f, 0}, {});
    EXPECT_GT(alpha(arc), 0.9f) << "a point within the least distance makes no stamp";
    // The stamp 0.5 aside moves the last stamped point away; without it the return to arc would
    // again be too close to count.
    paint->UpdateTexture(arc + Vec2{0.5f, 0}, {});
    paint->UpdateTexture(arc, {});
    EXPECT_EQ(alpha(arc), 0) << "a spray without a picture erases";
}

}  // namespace
}  // namespace roam
