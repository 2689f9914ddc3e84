#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "items/hooks.h"
#include "platform/math/affine.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class ParticleEmitter;
class SoundSource;
class SpriteRenderer;
class Texture;
struct Bitmap;

/// The card that scratch covers lie on (`GraffitiRender::card`): it hears which cover has come free.
class ScratchCard {
public:
    /// Every winning cover is free: scratching on makes no sound.
    virtual bool IsCompleted() const = 0;
    /// Where the finger leaves the card, the scratching falls quiet; null for nowhere.
    virtual Ref<Object> OutCollider() const = 0;
    virtual void ClearedSymbol(const Ref<Object>& cover) = 0;

protected:
    ~ScratchCard() = default;
};

/// Paints into a texture of its own and shows it over the sprite of its object, at the screen's density: a pixel of
/// the drawing is a pixel of the screen.
///
/// A wall starts clear, and a spray held to it reveals the spray's picture where its nozzle goes (a spray without one
/// erases). A scratch card's cover starts as `scratchCardSprite`; the finger erases it, and once enough brush hits
/// have come off it tells the card that this cover is free.
class GraffitiRender : public Component, public ItemListener {
public:
    static void Describe(Type<GraffitiRender>& type);

    /// Share of the drawing's pixels, in hundredths, whose erasing frees a cover.
    static constexpr int64_t kClearedPercent = 45;

    /// What the drawing is made over; the first is the default picture.
    std::vector<Asset<Sprite>> graffitiTextures;
    /// Stamps, one drawn at random for each; only their alpha counts.
    std::vector<Asset<Sprite>> brushTextures;
    /// Stamps between two uploads of the drawing, and two clearing tests.
    int updateEveryXDrag = 4;
    /// World units that a point must be from the last stamp to make another.
    float minDrawDistance = 0.05f;
    bool isScratchCard = false;
    Asset<Sprite> scratchCardSprite;
    Ref<Object> card;  ///< Carries the card's `ScratchCard`.
    Ref<Object> scratchParticle;
    Ref<SoundSource> scratchAudio;  ///< Loops; only its volume changes.

    bool bCleared = false;
    int updateTimer = 0;
    Vec2 lastPos;
    int64_t pixelCount = 0;
    int64_t counter = 0;  ///< Pixels of the cover scratched off, since the last set-up.
    int64_t prevCounter = 0;
    int64_t currentCounter = -1;  ///< `counter` when the finger last rested.
    Vec3 particlePos;
    float timer = 0;  ///< Seconds that the finger has rested.

    void Start() override;
    void Update() override;

    /// A new drawing: the cover whole again, or the wall clear.
    void SetupRenderTexture();
    /// One stamp at a world point: painting `sprite`'s picture, or erasing without one.
    void UpdateTexture(Vec2 position, const Asset<Sprite>& sprite = {});

    /// The drawing, for what shows it and for tests. Row 0 is the bottom.
    const Texture* Drawing() const { return renderTexture.get(); }
    /// Which pixel of the drawing a world point falls on; outside the drawing when off it.
    struct Pixel {
        int x = 0, y = 0;
    };
    Pixel PixelAt(Vec2 world) const;

    bool OnItemHeldOver(DollhouseItem& spray, Object& below, Vec2 point) override;

private:
    /// Pixels of the drawing for a world unit of the object's sprite.
    float Density() const;
    std::shared_ptr<Bitmap> Paint(const Asset<Sprite>& sprite) const;
    /// One random brush's print around a pixel: `sprite`'s picture laid on, or the drawing rubbed off without one,
    /// counting the pixels of a scratch card's cover that come off.
    void Stamp(Pixel centre, const Asset<Sprite>& sprite);
    /// The scratching sound and sparkle, while a stroke of a card not yet done frees pixels.
    void ShowScratching();
    /// A card whose cover has come off enough gives its symbol up.
    void CheckCleared();
    void SetScratching(bool on);

    Ref<SpriteRenderer> renderer;
    std::shared_ptr<Texture> renderTexture;
    Asset<Sprite> selectedTexture;
    std::shared_ptr<Bitmap> selectedPixels;  ///< `selectedTexture` at the drawing's size.
    std::vector<std::shared_ptr<Bitmap>> brushes;
    Ref<ParticleEmitter> em;
};

}  // namespace roam
