/*
 * Fades the scene's two tints, each by its own progress between 0 and 1. Update takes the darker
 * tint's target from the night flag, and outdoors the other's too, then moves both at the shared
 * speed. Once both have arrived, LateUpdate clears `bTinting` and puts the quick speed back, so a
 * slow fade needs its speed set anew with each switch.
 */
#include "core/scene_config.h"

#include "core/game_state.h"
#include "platform/render/camera.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(SceneConfig);

void SceneConfig::Describe(Type<SceneConfig>& type) {
    type.Order(kOrder);
    type.Field("tintingColor", &SceneConfig::tintingColor);
    type.Field("darkerTintingColor", &SceneConfig::darkerTintingColor);
    type.Field("bColorCameraBg", &SceneConfig::bColorCameraBg);
    type.Field("bHalloween", &SceneConfig::bHalloween);
    type.Field("halloweenDayColorInTown", &SceneConfig::halloweenDayColorInTown);
    type.Field("useTinting", &SceneConfig::useTinting).InspectOnly();
    type.Field("bTinting", &SceneConfig::bTinting).InspectOnly();
    type.Field("t", &SceneConfig::t).InspectOnly();
}

void SceneConfig::Start() {
    useTinting = gin::isNight;
    speed = kQuickFade;
    // Kept before the first tint, since TintBackground multiplies this colour each time;
    // multiplying the present background would pile one tint on another.
    if (const auto camera = Camera::Main()) cameraOriginalColor = camera->background;
    BlendTint();
    if (bHalloween) TintBackground();
}

void SceneConfig::Update() {
    darkerTintingPower = useTinting ? 1 : 0;
    if (outdoors) tintingPower = darkerTintingPower;

    // At speed 1.5 a full swing takes two thirds of a second, at 10 a tenth.
    const float step = speed * Time::Delta();
    if (t != tintingPower) {
        bTinting = true;
        t = MoveTowards(t, tintingPower, step);
        BlendTint();
        TintBackground();
    }
    if (darkerT != darkerTintingPower) {
        bTinting = true;
        darkerT = MoveTowards(darkerT, darkerTintingPower, step);
        darkerLerpCol = Lerp(kWhite, darkerTintingColor, darkerT);
    }
}

void SceneConfig::LateUpdate() {
    // A switch made after this frame's update has not moved the targets yet, and must keep its slow pace.
    const bool switchPending = useTinting != (darkerTintingPower == 1);
    // Night falling after Update leaves `useTinting` true and `darkerTintingPower` 0; going on
    // would put the quick speed back before the fade's first step.
    if (t != tintingPower || darkerT != darkerTintingPower || switchPending) return;
    bTinting = false;
    speed = kQuickFade;
}

void SceneConfig::BlendTint() { lerpCol = Lerp(bHalloween ? halloweenDayColorInTown : kWhite, tintingColor, t); }

void SceneConfig::TintBackground() const {
    if (const auto camera = Camera::Main(); camera && bColorCameraBg)
        camera->background = cameraOriginalColor * lerpCol;
}

}  // namespace roam
