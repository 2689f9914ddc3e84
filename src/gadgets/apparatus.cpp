/*
 * Turns the flask found by a detector into coloured liquid, an animator flag and tinted steam.
 * Update reads the detector afresh each time, so lifting the flask is noticed by the detector
 * being empty, and both process flags are then cleared. The liquid keeps its last colour until
 * ResetApparatus hides it, which a scene reset also calls.
 */
#include "gadgets/apparatus.h"

#include "gadgets/mixer_flask.h"
#include "items/item_detector.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(DollhouseApparatus);

namespace {

constexpr float kSteamThickest = 0.7f;  ///< Alpha of the steam, from its first puffs to its last.
constexpr float kSteamThinnest = 0.3f;

}  // namespace

void DollhouseApparatus::Describe(Type<DollhouseApparatus>& type) {
    type.Field("detectorObject", &DollhouseApparatus::detectorObject).Required();
    type.Field("pSystem", &DollhouseApparatus::pSystem);
    type.Field("boilingObject", &DollhouseApparatus::boilingObject);
    type.Field("glassBallObject", &DollhouseApparatus::glassBallObject);
    type.Method("ResetApparatus", &DollhouseApparatus::ResetApparatus);
}

void DollhouseApparatus::ResetApparatus() {
    for (const Ref<SpriteRenderer> liquid : {boilingObject, glassBallObject}) {
        // Zero alpha hides the liquid while its renderer stays enabled, so the next colour set by
        // Update makes it visible again.
        if (liquid) liquid->color = Color{1, 1, 1, 0};
    }
    if (const auto animator = object->Find<Animator>()) animator->SetTrigger("reset");
}

void DollhouseApparatus::Update() {
    const Ref<Animator> animator = object->Find<Animator>();
    const Ref<Object> held = detectorObject->detectedObject;
    if (!held) {
        if (animator) {
            animator->SetBool("process_default", false);
            animator->SetBool("process_red", false);
        }
        return;
    }
    const Ref<DollhouseMixerFlask> flask = held->Find<DollhouseMixerFlask>();
    if (!flask) return;
    // The index has to be read before Pour, which takes a layer out of the flask; read afterwards,
    // it could describe the next layer.
    const int index = flask->GetColorIndex();
    flask->Pour();
    // An empty flask leaves the boiling as it was.
    if (!HasIndex(flask->colorVariants, index)) return;
    // Each channel moves a quarter of the way to 1, so 0.2 becomes 0.2 + 0.8 * 0.25 = 0.4.
    const Color color = Lerp(flask->colorVariants[index], kWhite, kLightening);
    const bool red = index == kRedLiquid;
    for (const Ref<SpriteRenderer> liquid : {boilingObject, glassBallObject}) {
        // Red is drawn untinted, as its own clip supplies the look. The steam below likewise keeps
        // its earlier colours for red.
        if (liquid) liquid->color = red ? kWhite : color;
    }
    if (animator) animator->SetBool(red ? "process_red" : "process_default", true);
    if (!red && pSystem) pSystem->colors = {color.WithAlpha(kSteamThickest), color.WithAlpha(kSteamThinnest)};
}

}  // namespace roam
