/*
 * Builds a square dance floor and runs its light and music. Build makes kTilesPerSpot tiles and
 * one trigger for each spot, stored so that a spot's number leads to both. In each frame Update
 * clears bMusic, LightSpot colours the tiles and sets bMusic if its spot is occupied, and
 * PlayMusic compares the result with the sound, so it has to come last.
 */
#include "gadgets/dance/dancing_tiles.h"

#include <cmath>
#include <numbers>
#include <string>

#include "gadgets/dance/dance_tile.h"
#include "items/place.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/math/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/hotspot.h"

namespace roam {
namespace {

constexpr float kTileStep = 0.4f;  ///< Between the tiles of a spot, in grid units.
constexpr float kTileScale = 0.8f;
constexpr float kSpotScale = 0.6f;
constexpr float kIdleGlow = 0.5f;
constexpr float kGlideRate = 2;
constexpr float kOccupiedGlowRate = 8, kStandingGlowRate = 2, kFadingGlowRate = 1;

/// The floor's slanted plan: one grid step right is (1, 0.5), one step along is (1, -0.5).
Vec3 OnFloor(float l, float m) { return {l + m, 0.5f * l - 0.5f * m, 0}; }

}  // namespace

ROAM_COMPONENT(DancingTiles);

void DancingTiles::Describe(Type<DancingTiles>& type) {
    type.Field("refTile", &DancingTiles::refTile).Required();
    type.Field("refTrigger", &DancingTiles::refTrigger).Required();
    type.Field("audioSources", &DancingTiles::audioSources);
    type.Field("speakers", &DancingTiles::speakers);
    type.Field("tileColors", &DancingTiles::tileColors);
    type.Field("bMusic", &DancingTiles::bMusic).InspectOnly();
}

float DancingTiles::PulseGoal(int k, double time) {
    // The phase is 0 for tiles 0 and 3 and 1 for tiles 1 and 2, so the two diagonals pulse in
    // opposition, twice a second between 0.4 and 1: at 0.125 s they stand at 1 and 0.4.
    const int phase = (k + k / 2) % 2;
    return 0.7f + 0.3f * static_cast<float>(std::sin(4 * std::numbers::pi * time + std::numbers::pi * phase));
}

void DancingTiles::Start() { Build(); }

void DancingTiles::Build() {
    const Ref<SpriteRenderer> idle = refTile->Find<SpriteRenderer>();
    // Also marks a tile that has no palette colour yet; white if refTile has no sprite.
    defaultColor = idle ? idle->color : Color{1, 1, 1, 1};
    tiles.assign(kSpots * kTilesPerSpot, nullptr);
    triggers.assign(kSpots, nullptr);
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            for (int k = 0; k < kTilesPerSpot; ++k) {
                const Ref<Object> tile = Instantiate(refTile, {.parent = object});
                tile->SetActive(true);
                // Two by two in steps of kTileStep: tile 3 of spot (1, 2) lies at OnFloor(1.4,
                // 2.4) = (3.8, -0.5).
                tile->SetLocalPosition(OnFloor(i + kTileStep * (k % 2), j + kTileStep * (k / 2)));
                tile->SetLocalScale({kTileScale, kTileScale, kTileScale});
                // LightSpot reads spot * kTilesPerSpot + k with spot = i * kSide + j, so 16 and 4
                // fit only while both constants are 4.
                tiles[i * 16 + j * 4 + k] = tile;
            }
            const int index = i * kSide + j;
            const Ref<Object> spot = Instantiate(refTrigger, {.parent = object});
            spot->SetActive(true);
            spot->name = "trigger" + std::to_string(index);
            // Equals OnFloor(i + 0.25, j + 0.25), near the middle of the four tiles.
            spot->SetLocalPosition({i + j + 0.5f, 0.5f * i - 0.5f * j, 0});
            spot->SetLocalScale({kSpotScale, kSpotScale, 1});
            if (const Ref<Place> place = spot->Find<Place>()) place->id = index;
            triggers[index] = spot;
        }
    }
}

void DancingTiles::Update() {
    // There is nothing to light until Build has filled the lists.
    if (triggers.size() != kSpots) return;
    bMusic = false;
    for (int spot = 0; spot < kSpots; ++spot) LightSpot(spot);
    PlayMusic();
}

void DancingTiles::LightSpot(int spot) {
    const Ref<Place> place = triggers[spot] ? triggers[spot]->Find<Place>() : nullptr;
    const Ref<ActionIcon> hotspot = triggers[spot] ? triggers[spot]->FindInChildren<ActionIcon>() : nullptr;
    const bool occupied = place && place->isOccupied;
    // An entered hotspot lights the tiles at a steady kIdleGlow in their idle colour; only an
    // occupied place brings the pulse, the palette and the music.
    const bool lit = occupied || (hotspot && hotspot->isEntered);
    if (occupied) bMusic = true;
    for (int k = 0; k < kTilesPerSpot; ++k) {
        const Ref<Object>& tileObject = tiles[spot * kTilesPerSpot + k];
        const Ref<DancingTile> tile = tileObject ? tileObject->Find<DancingTile>() : nullptr;
        const Ref<SpriteRenderer> sprite = tileObject ? tileObject->Find<SpriteRenderer>() : nullptr;
        const Ref<SpriteRenderer> glow = tile && tile->glow ? tile->glow->Find<SpriteRenderer>() : nullptr;
        if (!tile || !sprite) continue;
        float goal = kIdleGlow;
        if (occupied) {
            goal = PulseGoal(k, Time::Now());
            // A tile still at defaultColor takes a colour at once, and a new pick follows at each
            // whole second. Tiles pick separately, so a spot can show several colours.
            if ((SecondTicked() || SameColor(tile->targetColor, defaultColor)) && !tileColors.empty()) {
                tile->targetColor = Random::Pick(tileColors);
            }
        } else {
            tile->targetColor = defaultColor;
        }
        const Color color = GlideTo(sprite->color, tile->targetColor, kGlideRate);
        sprite->color = color;
        if (!glow) continue;
        const float alpha = glow->color.a;
        const float rate = !lit ? kFadingGlowRate : occupied ? kOccupiedGlowRate : kStandingGlowRate;
        // Covers part of the gap in alpha: from 0.5 to a goal of 1, a frame of 0.02 s at rate 8
        // adds 0.08. An unlit spot fades toward 0 at rate 1.
        const float change = ((lit ? goal : 0) - alpha) * Time::Delta() * rate;
        glow->color = {color.r, color.g, color.b, alpha + change};
    }
}

void DancingTiles::PlayMusic() {
    const Ref<SoundSource> music = audioSources.empty() ? nullptr : audioSources.front();
    if (!music) return;
    // Acts only where bMusic and IsPlaying differ, so a track that is already running is not
    // started again in each frame.
    if (bMusic && !music->IsPlaying()) {
        for (const Ref<Object>& speaker : speakers) {
            if (const Ref<Animator> animator = speaker ? speaker->Find<Animator>() : nullptr) {
                animator->SetBool("active", true);
            }
            music->Play();
        }
    } else if (!bMusic && music->IsPlaying()) {
        for (const Ref<Object>& speaker : speakers) {
            if (const Ref<Animator> animator = speaker ? speaker->Find<Animator>() : nullptr) {
                animator->SetBool("active", false);
            }
        }
        music->Stop();
    }
}

}  // namespace roam
