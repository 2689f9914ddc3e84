/*
 * Shows a container's liquid as two sprites driven by `fill` and a colour. Update settles the
 * colour and clears the animator's flag when empty; LateUpdate then applies colour, height and
 * tilt. The tint is worked out afresh from `startFluidColor`, which Start copies, so it does not
 * build up from frame to frame.
 */
#include "items/fluid.h"

#include "core/scene_config.h"
#include "items/item/dollhouse_item.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr float kTopLightening = 0.4f;

}  // namespace

ROAM_COMPONENT(DollhouseFluid);

void DollhouseFluid::Describe(Type<DollhouseFluid>& type) {
    type.Field("fill", &DollhouseFluid::fill);
    type.Field("emptyPosition", &DollhouseFluid::emptyPosition);
    type.Field("fullPosition", &DollhouseFluid::fullPosition);
    type.Field("fluidColor", &DollhouseFluid::fluidColor);
    type.Field("body", &DollhouseFluid::body).Required();
    type.Field("top", &DollhouseFluid::top).Required();
    type.Field("lightenTop", &DollhouseFluid::lightenTop);
    type.Field("fillable", &DollhouseFluid::fillable);
    type.Field("host", &DollhouseFluid::host);
    type.Field("linkedAnimator", &DollhouseFluid::linkedAnimator);
}

// While `bTinting` is on, a colour written to `fluidColor` later is lost at the next Update;
// `startFluidColor` is the one to change.
void DollhouseFluid::Start() { startFluidColor = fluidColor; }

void DollhouseFluid::Update() {
    const Ref<SceneConfig> config = SceneConfig::Instance();
    if (config && config->bTinting) fluidColor = config->lerpCol * startFluidColor;
    if (fillable && host && linkedAnimator && fill == 0) linkedAnimator->SetBool("detected", false);
}

void DollhouseFluid::LateUpdate() {
    body->SetEnabled(fill != 0);
    top->SetEnabled(fill != 0);
    // Unclamped, so a fill above 1 overshoots: between -1 and 1, 0.25 gives -0.5 and 1.5 gives 2.
    object->SetLocalPosition(object->LocalPosition().WithY(LerpUnclamped(emptyPosition, fullPosition, fill)));
    if (const Ref<Object> container = object->Parent()) object->SetLocalAngle(-container->LocalAngle());
    body->color = fluidColor;
    top->color = lightenTop ? Lerp(fluidColor.WithAlpha(1), kWhite, kTopLightening) : fluidColor;
}

}  // namespace roam
