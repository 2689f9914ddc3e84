/*
 * Gives a floor light its colour, and holds three helpers that DancingTiles shares. Wake picks an
 * idle colour, Update chooses the target, and GlideTo moves the sprite part of the way to it in
 * each frame. DancingTile has only fields: DancingTiles sets its targetColor and moves its
 * sprite's colour.
 */
#include "gadgets/dance/dance_tile.h"

#include <cmath>

#include "avatar/customization_matrix.h"
#include "platform/math/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr float kGlideRate = 2;        ///< Of the remaining difference, per second.
constexpr float kMostWhitened = 0.3f;  ///< Of an idle light tile, toward white.

}  // namespace

ROAM_COMPONENT(DancingTileExt);
ROAM_COMPONENT(DancingTile);

// Keeps no state, so several callers can ask in one frame: at 12.01 s with a delta of 0.02 s,
// floor goes from 11 to 12 and the answer is true.
bool SecondTicked() {
    const double now = Time::Now();
    return std::floor(now) > std::floor(now - Time::Delta());
}

bool SameColor(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Compares the squared distance with 1e-5 squared, which spares the root.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

Color GlideTo(Color current, Color target, float rate) {
    // At rate 2 and 0.02 s a channel covers 4% of the gap, so 0.5 goes to 0.52 on its way to 1.
    // The result lies between the two colours while step is at most 1.
    const float step = Time::Delta() * rate;
    return {current.r + (target.r - current.r) * step, current.g + (target.g - current.g) * step,
            current.b + (target.b - current.b) * step, current.a};
}

void DancingTileExt::Describe(Type<DancingTileExt>& type) {
    type.Field("turnedOn", &DancingTileExt::turnedOn);
    type.Field("targetColor", &DancingTileExt::targetColor).InspectOnly();
}

void DancingTileExt::Wake() {
    const Ref<CustomizationMatrix> looks = CustomizationMatrix::Instance();
    Color off = looks && !looks->refDancfloorColors.empty() ? looks->refDancfloorColors.back() : Color{1, 1, 1, 1};
    const float whitened = Random::Real(0, kMostWhitened);
    // A whitened of 0.25 turns 0.4 into 0.4 + 0.6 * 0.25 = 0.55.
    off = {off.r + (1 - off.r) * whitened, off.g + (1 - off.g) * whitened, off.b + (1 - off.b) * whitened,
           off.a + (1 - off.a) * whitened};
    defaultColor = targetColor = off;
}

void DancingTileExt::Update() {
    const Ref<CustomizationMatrix> looks = CustomizationMatrix::Instance();
    const bool hasPalette = looks && looks->refDancfloorColors.size() > 1;
    if (!turnedOn) {
        targetColor = defaultColor;
    } else if (hasPalette && (SecondTicked() || SameColor(targetColor, defaultColor))) {
        const auto& palette = looks->refDancfloorColors;
        targetColor = palette[Random::Int(0, static_cast<int>(palette.size()) - 1)];
    }
    if (const Ref<SpriteRenderer> sprite = object->Find<SpriteRenderer>()) {
        sprite->color = GlideTo(sprite->color, targetColor, kGlideRate);
    }
}

void DancingTile::Describe(Type<DancingTile>& type) {
    type.Field("glow", &DancingTile::glow);
    type.Field("edge", &DancingTile::edge);
    type.Field("targetColor", &DancingTile::targetColor).InspectOnly();
}

}  // namespace roam
