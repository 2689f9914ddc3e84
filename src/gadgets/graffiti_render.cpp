/*
 * Lets a pointer or a held spray change pixels in a texture that covers a sprite. Update turns the
 * held pointer into scratches on a scratch card and OnItemHeldOver turns a spray into paint; both
 * go through UpdateTexture, which spaces the stamps out before Stamp blends them. Stamp counts the
 * pixels rubbed off, and the sound, the particles and the clearing test follow that count.
 * SetupRenderTexture must have made the drawing before a stamp can land, and running it again
 * discards the strokes and the count.
 */
#include "gadgets/graffiti_render.h"

#include <algorithm>
#include <cmath>

#include "items/item/item_state.h"
#include "platform/audio/sound_source.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/render/art/picture.h"
#include "platform/render/camera.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/touch_data.h"

namespace roam {

ROAM_COMPONENT(GraffitiRender);

namespace {

constexpr float kScratchParticleRate = 20;  ///< A second, while pixels come off.
constexpr float kRestBeforeQuiet = 0.5f;    ///< Seconds that a resting finger keeps the scratching going.
constexpr int kLargestSide = 2048;          ///< Of the drawing, in pixels.
constexpr float kScratchedAlpha = 0.25f;    ///< Below it a pixel of a cover has come off.
constexpr float kRedrawShare = 0.05f;       ///< Of the drawing's width, by which the size it shows at may differ.

struct Channels {
    float a, r, g, b;
};

Channels Split(uint32_t pixel) {
    return {(pixel >> 24 & 0xFF) / 255.0f, (pixel >> 16 & 0xFF) / 255.0f, (pixel >> 8 & 0xFF) / 255.0f,
            (pixel & 0xFF) / 255.0f};
}

// Rounds instead of truncating, so a pixel split and joined without a change gets its own bytes
// back.
uint32_t Join(const Channels& c) {
    const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

}  // namespace

void GraffitiRender::Describe(Type<GraffitiRender>& type) {
    type.Field("graffitiTextures", &GraffitiRender::graffitiTextures).Required();
    type.Field("brushTextures", &GraffitiRender::brushTextures).Required();
    type.Field("updateEveryXDrag", &GraffitiRender::updateEveryXDrag);
    type.Field("minDrawDistance", &GraffitiRender::minDrawDistance);
    type.Field("isScratchCard", &GraffitiRender::isScratchCard);
    type.Field("scratchCardSprite", &GraffitiRender::scratchCardSprite);
    type.Field("card", &GraffitiRender::card);
    type.Field("scratchParticle", &GraffitiRender::scratchParticle);
    type.Field("scratchAudio", &GraffitiRender::scratchAudio);
    type.Field("bCleared", &GraffitiRender::bCleared).InspectOnly();
    type.Field("counter", &GraffitiRender::counter).InspectOnly();
    type.Field("pixelCount", &GraffitiRender::pixelCount).InspectOnly();
    type.Method("SetupRenderTexture", &GraffitiRender::SetupRenderTexture);
}

void GraffitiRender::Start() {
    renderer = object->Find<SpriteRenderer>();
    if (isScratchCard) {
        if (scratchParticle) em = scratchParticle->Find<ParticleEmitter>();
        if (scratchAudio) scratchAudio->volume = 0;
    }
    if (!graffitiTextures.empty()) selectedTexture = graffitiTextures[0];
    SetupRenderTexture();
}

// The determinant is the factor by which area grows from the object's space to the screen, so its
// root is the pixels for one unit of length: a scale of 50 both ways gives 2500, then 50. A
// mirrored object has a negative one, hence the absolute value.
float GraffitiRender::Density() const {
    const Affine toScreen = Camera::MainView() * object->WorldTransform();
    return std::max(1.0f, std::sqrt(std::abs(toScreen.Determinant())));
}

std::shared_ptr<Bitmap> GraffitiRender::Paint(const Asset<Sprite>& sprite) const {
    if (!sprite) return nullptr;
    const Rect bounds = sprite->Bounds();
    const float density = Density();
    // At a density of 100, a sprite 3 units wide gets 300 pixels, and one 30 units wide is held to
    // 2048. The lower limit keeps a very thin sprite from coming out with no pixels.
    const int width = std::clamp(static_cast<int>(std::lround(bounds.Size().x * density)), 1, kLargestSide);
    const int height = std::clamp(static_cast<int>(std::lround(bounds.Size().y * density)), 1, kLargestSide);
    return sprite->Paint(width, height);
}

void GraffitiRender::SetupRenderTexture() {
    if (!selectedTexture && !graffitiTextures.empty()) selectedTexture = graffitiTextures[0];
    // No count equals -1, so Update sees no resting finger until UpdateTexture has noted one on
    // the new drawing.
    currentCounter = -1;
    pixelCount = 0;
    counter = 0;
    if (!renderer) renderer = object->Find<SpriteRenderer>();
    // The drawing covers the sprite that its object shows, a screen pixel to each of its own.
    const Asset<Sprite> shape = renderer && renderer->GetSprite() ? renderer->GetSprite() : selectedTexture;
    if (!shape) {
        Log::Error("GraffitiRender: nothing to paint over on " + object->Path());
        return;
    }
    selectedPixels = Paint(selectedTexture ? selectedTexture : shape);
    // Painted for its measurements alone; the drawing takes none of its pixels.
    const std::shared_ptr<Bitmap> size = Paint(shape);
    renderTexture = std::make_shared<Texture>(size->width, size->height);
    if (renderer) renderer->texture = Asset<Texture>(renderTexture);
    // The whole rectangle counts, clear corners included, although pixels that start clear can
    // never be scratched off.
    pixelCount = static_cast<int64_t>(size->width) * size->height;
    Bitmap& pixels = renderTexture->Pixels();
    if (isScratchCard) {
        if (const std::shared_ptr<Bitmap> cover = Paint(scratchCardSprite ? scratchCardSprite : shape)) {
            for (int y = 0; y < pixels.height; ++y) {
                for (int x = 0; x < pixels.width; ++x) {
                    if (x < cover->width && y < cover->height) pixels.pixels[y * pixels.width + x] = cover->At(x, y);
                }
            }
        }
    }
    // Painted again at the present density, so that a print keeps its size relative to the sprite.
    brushes.clear();
    for (const Asset<Sprite>& brush : brushTextures) {
        if (auto painted = Paint(brush)) brushes.push_back(std::move(painted));
    }
    renderTexture->PixelsChanged();
}

// Takes the point into the object's own space and scales its share of the sprite's bounds to the
// drawing. With bounds from -1 to 1 and 200 pixels across, a local x of 0.5 gives 1.5 / 2 * 200,
// pixel 150. The result is not clamped.
GraffitiRender::Pixel GraffitiRender::PixelAt(Vec2 world) const {
    if (!renderTexture || !renderer || !renderer->GetSprite()) return {-1, -1};
    const Rect bounds = renderer->GetSprite()->Bounds();
    const Vec2 local = object->WorldTransform().Inverse().Point(world);
    const int width = renderTexture->Width(), height = renderTexture->Height();
    // Truncated toward zero, as a stamp's centre is.
    return {static_cast<int>((local.x - bounds.min.x) / bounds.Size().x * width),
            static_cast<int>((local.y - bounds.min.y) / bounds.Size().y * height)};
}

void GraffitiRender::UpdateTexture(Vec2 position, const Asset<Sprite>& sprite) {
    if (!renderTexture) return;
    const float distance = (position - lastPos).Length();
    // lastPos moves only with a stamp, so slow movement adds up: at the default 0.05, two steps of
    // 0.03 in one direction stamp on the second.
    if (distance <= minDrawDistance) {
        // This note is how Update learns that the finger is resting.
        if (distance < minDrawDistance && isScratchCard) currentCounter = counter;
        return;
    }
    lastPos = position;
    ++updateTimer;
    // Taken before Stamp, because ShowScratching judges the stamp by the difference.
    prevCounter = counter;
    Stamp(PixelAt(position), sprite);
    if (isScratchCard) ShowScratching();

    // The texture goes up to the renderer only every few stamps of a drag.
    if (updateTimer < updateEveryXDrag) return;
    renderTexture->PixelsChanged();
    if (isScratchCard) CheckCleared();
    updateTimer = 0;
}

void GraffitiRender::Stamp(Pixel centre, const Asset<Sprite>& sprite) {
    const bool paint = static_cast<bool>(sprite);
    if (paint && sprite != selectedTexture) {
        selectedTexture = sprite;
        selectedPixels = Paint(sprite);
    }
    if (brushes.empty()) return;
    Bitmap& pixels = renderTexture->Pixels();
    const int width = pixels.width, height = pixels.height;
    const Bitmap& brush = *brushes[Random::Int(0, static_cast<int>(brushes.size()))];
    for (int i = 0; i < brush.height; ++i) {
        for (int j = 0; j < brush.width; ++j) {
            // Centres the print: a brush 5 wide reaches 2 pixels to either side, one 4 wide
            // reaches 2 to the left and 1 to the right.
            const int x = centre.x + j - brush.width / 2, y = centre.y + i - brush.height / 2;
            if (x < 0 || x >= width || y < 0 || y >= height) continue;
            uint32_t& pixel = pixels.pixels[static_cast<size_t>(y) * width + x];
            const Channels c = Split(pixel);
            const float b = Split(brush.At(j, i)).a;
            Channels target{0, 0, 0, 0};
            float t = b;
            if (paint) {
                // A picture smaller than the drawing paints nothing beyond its edge.
                if (!selectedPixels || x >= selectedPixels->width || y >= selectedPixels->height) continue;
                target = Split(selectedPixels->At(x, y));
                // Clear parts of the picture leave the drawing as it is. A picture alpha of 0.5
                // under a full brush gives 0.5, so an empty pixel rises to alpha 0.25, and further
                // prints bring it nearer to 0.5 but not past it.
                t = target.a * b;
            }
            t = std::clamp(t, 0.0f, 1.0f);
            const Channels next{c.a + (target.a - c.a) * t, c.r + (target.r - c.r) * t, c.g + (target.g - c.g) * t,
                                c.b + (target.b - c.b) * t};
            // A pixel counts once, when most of it has come off: rubbing one spot frees nothing more.
            if (!paint && isScratchCard && c.a >= kScratchedAlpha && next.a < kScratchedAlpha) ++counter;
            pixel = Join(next);
        }
    }
}

void GraffitiRender::ShowScratching() {
    const auto scratch = card ? card->Find<ScratchCard>() : Ref<ScratchCard>{};
    const bool completed = scratch && scratch->IsCompleted();
    // It takes at least two newly freed pixels to sound; a stamp over bare ground quiets the
    // scratching at once.
    if (counter > prevCounter + 1 && !completed) {
        timer = 0;
        if (scratchParticle) scratchParticle->SetPosition({particlePos.x, particlePos.y, 0});
        SetScratching(true);
    } else {
        SetScratching(false);
    }
}

void GraffitiRender::CheckCleared() {
    // The division comes first and drops its remainder: 300 by 200 is 60000 pixels, so 600 * 45 =
    // 27000 must come off. Later uploads past that mark report the cover again, so a card can hear
    // of it more than once.
    if (counter < pixelCount / 100 * kClearedPercent) return;
    bCleared = true;
    Log::Debug("cleared");
    if (card) {
        if (const auto scratch = card->Find<ScratchCard>()) scratch->ClearedSymbol(object);
    }
}

void GraffitiRender::SetScratching(bool on) {
    if (em) em->rate = on ? kScratchParticleRate : 0;
    if (scratchAudio) scratchAudio->volume = on ? 1 : 0;
}

void GraffitiRender::Update() {
    // Made while its card was still folded away, the drawing is made again at the size it shows at, until the first
    // stroke.
    if (renderTexture && counter == 0 && renderer && renderer->GetSprite()) {
        // A drawing 300 pixels wide is remade once the wanted width falls below 285 or rises above
        // 315.
        const float wanted = renderer->GetSprite()->Bounds().Size().x * Density();
        if (std::abs(wanted - renderTexture->Width()) > renderTexture->Width() * kRedrawShare) SetupRenderTexture();
    }
    if (!isScratchCard) return;
    if (!Input::PointerHeld()) return SetScratching(false);
    const Vec2 point = PointerWorldPoint();
    for (const Ref<Collider>& hit : Physics::AtPoint(point)) {
        // Set before UpdateTexture, since ShowScratching places the particles there.
        particlePos = {point.x, point.y, 0};
        if (hit->object == object) {
            UpdateTexture(point);
            // Equal counts mean that nothing has come off since the last noted rest. Only a stamp
            // that sets off the scratching puts timer back to 0.
            if (currentCounter == counter) {
                timer += Time::Delta();
                if (timer > kRestBeforeQuiet) SetScratching(false);
            }
        } else if (card) {
            const auto scratch = card->Find<ScratchCard>();
            const Ref<Object> out = scratch ? scratch->OutCollider() : nullptr;
            if (out && hit->object == out) SetScratching(false);
        }
    }
}

// A spray without a special sprite hands on an empty one, which makes the stamp erase.
bool GraffitiRender::OnItemHeldOver(DollhouseItem& spray, Object& below, Vec2 point) {
    if (object != &below || item_state::CategoryOf(spray) != DollhouseItemCategory::SPRAY) return false;
    UpdateTexture(point, item_state::SpecialSpriteOf(spray));
    return true;
}

}  // namespace roam
