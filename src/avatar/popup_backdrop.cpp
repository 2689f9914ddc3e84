/*
 * Applies a popup's effects to whatever stands behind it. Every call looks up the current camera,
 * scene or avatar afresh and keeps no state here, so an effect reaches only the objects that exist
 * at that moment. SetModal and SetAvatarModal combine the small switches, and the same call with
 * false undoes them.
 */
#include "avatar/popup_backdrop.h"

#include "avatar/player_character.h"
#include "core/audio/audio_system.h"
#include "core/hud_state.h"
#include "core/scene_camera.h"
#include "core/scene_state.h"
#include "platform/animation/animator.h"
#include "platform/scene/object.h"

namespace roam {

namespace {

Ref<Animator> Overlay() {
    SceneCamera* const camera = SceneCamera::Current();
    return camera ? camera->CameraObject().FindInChildren<Animator>() : nullptr;
}

}  // namespace

void DimScene(bool dimmed) {
    if (const auto overlay = Overlay()) overlay->SetBool("hide", !dimmed);
}

bool IsSceneDimmed() {
    const auto overlay = Overlay();
    return overlay && !overlay->GetBool("hide");
}

void StopCameraScroll() {
    if (SceneCamera* const camera = SceneCamera::Current()) camera->ResetScroll();
}

void LockControls(bool locked) {
    if (SceneState* const scene = SceneState::Current()) scene->disableControls = locked;
}

void HoldAvatar(bool held) {
    if (const auto player = PlayerCharacter::Local()) player->noControl = held;
}

void DimOutdoors(bool dimmed) {
    if (SceneState::IsOutdoors()) DimScene(dimmed);
}

void PlayPanelSound(bool open) {
    AudioSystem::PlaySound(open ? SoundEffect::UI_PANELOPEN : SoundEffect::UI_PANELCLOSE);
}

void SetModal(bool open) {
    // A missing HUD counts as not starting up. While isStartup is set, the scene is left alone and
    // only the sound and the HUD follow.
    if (const HudState* hud = HudState::Current(); !hud || !hud->isStartup) {
        StopCameraScroll();
        DimScene(open);
        LockControls(open);
    }
    PlayPanelSound(open);
    HideHudAndReminder(open);
}

void SetAvatarModal(bool open) {
    DimOutdoors(open);
    HideHudAndReminder(open);
    HoldAvatar(open);
}

}  // namespace roam
