/*
 * Tints scenery by multiplying remembered daylight colours with the scene's current tint. `Tint`
 * collects the colours on waking, applies the tint once at the start and then again in each update
 * while the scene's tint is changing. With `useTint` off, a glow instead fades the alpha of its
 * own sprite.
 */
#include "items/tint.h"

#include "core/scene_config.h"
#include "items/item/item_state.h"
#include "items/room_manager.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/shape_renderers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

namespace {

constexpr float kGlowFadeSeconds = 0.5f;

}  // namespace

// The list is a snapshot: renderers added later are missing from it, and taking it again under a
// tint would record darkened colours as daylight.
std::vector<UntintedColor> UntintedColor::OfScenery(const Object& root) {
    std::vector<UntintedColor> colors;
    for (const Ref<Renderer>& renderer : root.FindAllInChildren<Renderer>(Inactive::Include)) {
        const bool isPicture =
            renderer.As<SpriteRenderer>() || renderer.As<ParticleEmitter>() || renderer.As<MeshRenderer>();
        if (isPicture && !item_state::IsInItem(*renderer->object)) colors.push_back({renderer, renderer->color});
    }
    return colors;
}

void UntintedColor::Apply(Color tint) const {
    if (!renderer) return;
    const Ref<Tint> own = renderer->object->Find<Tint>();
    // Starts from the remembered colour, not the current one, so repeated calls give the same
    // result: 0.8 under 0.5 is 0.4 each time.
    if (!own || own->useTint) renderer->color = tint * color;
}

ROAM_COMPONENT(Tint);

void Tint::Describe(Type<Tint>& type) {
    type.Field("useTint", &Tint::useTint);
    type.Field("disabledTint", &Tint::disabledTint);
    type.Field("isGlow", &Tint::isGlow);
    type.Field("isDarker", &Tint::isDarker);
    type.Field("glowAlpha", &Tint::glowAlpha);
}

// Colours are taken on waking, before any other Tint above or below has darkened them.
void Tint::Wake() { GetStartingColors(); }

// Needed for a decoration made when the tint has already settled, since `Update` applies it only
// while it changes.
void Tint::Start() { UpdateTinting(); }

void Tint::GetStartingColors() { childCols = UntintedColor::OfScenery(*object); }

void Tint::UpdateTinting() {
    const Ref<SceneConfig> config = SceneConfig::Instance();
    if (!config) return;
    for (const UntintedColor& entry : childCols) {
        // Meshes count as ground and take the ordinary tint even when `isDarker` is set.
        const bool isGround = bool(entry.renderer.As<MeshRenderer>());
        entry.Apply(isDarker && !isGround ? config->darkerLerpCol : config->lerpCol);
    }
}

void Tint::Update() {
    const Ref<SceneConfig> config = SceneConfig::Instance();
    if (!config) return;
    if (useTint) {
        if (config->bTinting && !disabledTint) UpdateTinting();
    } else if (isGlow) {
        Glow(*config);
    }
}

void Tint::Glow(const SceneConfig& config) {
    const Ref<SpriteRenderer> glow = object->Find<SpriteRenderer>();
    if (!glow) return;
    float& alpha = glow->color.a;
    // Scaled by `glowAlpha`, so that a full fade takes half a second at any strength: with 0.25
    // and a frame of 0.02 s the step is 0.01, which makes 25 frames.
    const float step = Time::Delta() * glowAlpha / kGlowFadeSeconds;
    if (!config.useTinting) {
        if (alpha == 0) glow->SetEnabled(false);
        if (glow->IsEnabled() && alpha > 0) alpha -= step;
        return;
    }
    const bool settledOutdoors =
        !config.bTinting && config.t == config.tintingPower && NetworkRoomManager::IsOutdoors();
    if (config.bTinting) glow->SetEnabled(true);
    // Outdoors, once the tint has settled, the glow jumps to full strength without a fade, even if
    // its sprite was off.
    if (settledOutdoors && alpha != glowAlpha) {
        glow->SetEnabled(true);
        alpha = glowAlpha;
    } else if (glow->IsEnabled() && alpha < glowAlpha) {
        alpha = MoveTowards(alpha, glowAlpha, step);
    }
}

}  // namespace roam
