/*
 * Paints chalk lines into a texture made for this board. Wake fills the texture from the board's
 * sprite; OnItemHeldOver notes the chalk, and each frame Update picks its colour and calls
 * `curChalk`, which SetChalk binds to BrushTemplate. A stroke copies the pixels to `curColors`,
 * marks squares there and writes them back in ApplyMarkedPixelChanges. `prevPos` carries the line
 * from frame to frame, and `mouseHeld` tells a new touch from one that goes on. Without a sprite
 * there is no texture, and the painting methods do nothing.
 */
#include "gadgets/blackboard.h"

#include <cmath>

#include "items/item/item_state.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/physics/physics.h"
#include "platform/render/art/picture.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(DollhouseBlackboard);

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr int kEraser = 3;  ///< Of `items`; the chalks are 0, 1, 2 and 4, 5, 6.
constexpr int kChalkPictures = 7;

}  // namespace

void DollhouseBlackboard::Describe(Type<DollhouseBlackboard>& type) {
    type.Field("chalkWidth", &DollhouseBlackboard::chalkWidth);
    type.Field("items", &DollhouseBlackboard::items).Required();
    type.Field("chalkColor", &DollhouseBlackboard::chalkColor);
    type.Field("eraserColor", &DollhouseBlackboard::eraserColor);
    type.Field("canDraw", &DollhouseBlackboard::canDraw);
    type.Field("iteminhand", &DollhouseBlackboard::iteminhand).InspectOnly();
    type.Field("timer", &DollhouseBlackboard::timer).InspectOnly();
    type.Field("prevPos", &DollhouseBlackboard::prevPos).InspectOnly();
    type.Field("mouseHeld", &DollhouseBlackboard::mouseHeld).InspectOnly();
    type.Field("noDraw", &DollhouseBlackboard::noDraw).InspectOnly();
    type.Method("SetChalk", &DollhouseBlackboard::SetChalk);
}

void DollhouseBlackboard::Wake() {
    SetChalk();
    const Ref<SpriteRenderer> renderer = object->Find<SpriteRenderer>();
    drawableSprite = renderer ? renderer->GetSprite() : Asset<Sprite>{};
    if (!drawableSprite) return;
    // The board is painted in its own pixels, at the nominal size of its picture.
    const Vec2 size = drawableSprite->Bounds().Size() * Sprite::kPixelsPerUnit;
    const int width = std::max(1, static_cast<int>(std::lround(size.x)));
    const int height = std::max(1, static_cast<int>(std::lround(size.y)));
    drawableTexture = std::make_shared<Texture>(width, height);
    drawableTexture->Pixels() = std::move(*drawableSprite->Paint(width, height));
    drawableTexture->PixelsChanged();
    renderer->texture = Asset<Texture>(drawableTexture);
}

void DollhouseBlackboard::SetChalk() {
    curChalk = [this](Vec2 worldPos) { BrushTemplate(worldPos); };
}

// The answer tells whether the chalk moved, also for one in a doll's hand, which leaves
// `iteminhand` as it was.
bool DollhouseBlackboard::OnItemHeldOver(DollhouseItem& chalk, Object& below, Vec2 /*point*/) {
    if (object != &below || item_state::CategoryOf(chalk) != DollhouseItemCategory::SPRAY) return false;
    if (!item_state::IsInDollsHand(chalk)) iteminhand = item_state::ObjectOf(chalk);
    return item_state::HasMoved(chalk);
}

// Every frame

void DollhouseBlackboard::Update() {
    if (!iteminhand) return;
    ChooseChalk();
    const bool down = Input::PointerHeld();
    if (down && !noDraw && canDraw) {
        const Vec2 tip = iteminhand->Position().XY() - Vec2{kTipOffset, 0};
        if (!Physics::AtPoint(tip).empty()) {
            timer += Time::Delta();
            if (timer >= kRestBefore && curChalk) curChalk(tip);
        } else {
            // Breaks the line, so that a tip coming back does not draw across the gap. In a touch
            // that began on something the timer is kept, so the rest already counted still holds.
            prevPos = {};
            // A touch that begins off everything draws nothing until it is lifted.
            if (!mouseHeld) {
                noDraw = true;
                timer = 0;
            }
        }
    } else if (!mouseHeld) {
        // `mouseHeld` is still that of the last frame, so a lifted touch is cleared in the second
        // frame without the finger.
        timer = 0;
        prevPos = {};
        noDraw = false;
    }
    // Stored last, since the code above compares with the frame before.
    mouseHeld = down;
}

// A picture that is not in the list leaves colour and width as they were.
void DollhouseBlackboard::ChooseChalk() {
    const Ref<SpriteRenderer> renderer = iteminhand->Find<SpriteRenderer>();
    if (!renderer || !renderer->GetSprite()) return;
    const Asset<Sprite>& shown = renderer->GetSprite();
    for (int entry = 0; entry < std::min(Count(items), kChalkPictures); ++entry) {
        if (items[entry] != shown) continue;
        static constexpr Color kChalks[] = {kRed, kGreen, kYellow};
        // Entries 4, 5 and 6 give 0, 1 and 2, the same colours as the first three; entry 3 is the
        // sponge and never reaches the table.
        chalkColor = entry == kEraser ? eraserColor : kChalks[entry % 4];
        chalkWidth = entry == kEraser ? kEraserWidth : kChalkWidth;
        return;
    }
}

// Painting

void DollhouseBlackboard::BrushTemplate(Vec2 worldPos) {
    if (!drawableTexture) return;
    const Vec2 pixel = WorldToPixelCoords(worldPos);
    curColors = drawableTexture->Pixels().pixels;
    if (prevPos.SquaredLength() < kSameSquaredDistance) {
        MarkPixelsToColour(pixel, chalkWidth, chalkColor);
    } else {
        ColourBetween(prevPos, pixel, chalkWidth, chalkColor);
    }
    ApplyMarkedPixelChanges();
    prevPos = pixel;
}

// The object's position is the middle of the picture. At scale 1, a picture 200 pixels and 2 units
// wide has 100 pixels a unit, so 0.5 to the right of the middle is pixel 150.
Vec2 DollhouseBlackboard::WorldToPixelCoords(Vec2 worldPos) const {
    if (!drawableTexture || !drawableSprite) return {};
    const Vec2 local = object->WorldTransform().Inverse().Point(worldPos);
    const float width = static_cast<float>(drawableTexture->Width());
    const float height = static_cast<float>(drawableTexture->Height());
    const float perUnit = width / drawableSprite->Bounds().Size().x * object->LocalScale().x;
    // Halves go to the even neighbour, as the rounding mode does by default.
    return {std::nearbyint(width / 2 + local.x * perUnit), std::nearbyint(height / 2 + local.y * perUnit)};
}

// The thickness counts from the centre to each side: 1 gives 3 by 3 pixels, 20 gives 41 by 41.
void DollhouseBlackboard::MarkPixelsToColour(Vec2 centerPixel, int chalkThickness, Color color) {
    if (!drawableTexture) return;
    const int width = drawableTexture->Width();
    const int x0 = static_cast<int>(centerPixel.x), y0 = static_cast<int>(centerPixel.y);
    // The columns must be clipped here, because the index in MarkPixelToChange runs on from row to
    // row: at a width of 200, x = 200 in row 0 would colour the first pixel of row 1.
    for (int x = std::max(x0 - chalkThickness, 0); x <= x0 + chalkThickness && x < width; ++x) {
        for (int y = y0 - chalkThickness; y <= y0 + chalkThickness; ++y) MarkPixelToChange(x, y, color);
    }
}

void DollhouseBlackboard::MarkPixelToChange(int x, int y, Color color) {
    if (!drawableTexture) return;
    // A row beyond the top or bottom falls outside the pixels and is skipped.
    const long long index = x + static_cast<long long>(y) * drawableTexture->Width();
    if (HasIndex(curColors, index)) curColors[index] = PixelOfColor(color);
}

void DollhouseBlackboard::ColourBetween(Vec2 startPoint, Vec2 endPoint, int width, Color color) {
    const float distance = Distance(startPoint, endPoint);
    // Without this, 0 / 0 would fail the loop's test and nothing would be drawn.
    if (distance == 0) return MarkPixelsToColour(startPoint, width, color);
    // A distance of 3 gives four squares, at 0, 1, 2 and 3 pixels. A distance of 2.5 stops at 2,
    // and a brush of half-width 1 still covers the end.
    for (int step = 0; step / distance <= 1; ++step) {
        MarkPixelsToColour(startPoint + (endPoint - startPoint) * (step / distance), width, color);
    }
}

void DollhouseBlackboard::ApplyMarkedPixelChanges() {
    // `curColors` replaces the whole picture, so it must have exactly as many pixels; before the
    // first stroke it is empty and nothing is written.
    if (!drawableTexture || curColors.size() != drawableTexture->Pixels().pixels.size()) return;
    drawableTexture->Pixels().pixels = curColors;
    drawableTexture->PixelsChanged();
}

}  // namespace roam
