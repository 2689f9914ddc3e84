/*
 * Switches the scene behind a popup on and off: camera overlay, scrolling, room controls, avatar
 * and HUD. SetModal and SetAvatarModal combine the single switches, which are plain flags without
 * a count, so the latest call decides.
 */
#include "player/popup_backdrop.h"

#include "core/audio/audio_system.h"
#include "core/hud_state.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "player/follow_cam.h"
#include "player/player_controller.h"

namespace roam {

namespace {

Ref<Animator> Overlay() {
    const auto camera = FollowCam::Instance();
    return camera ? camera->object->FindInChildren<Animator>() : nullptr;
}

}  // namespace

void DimScene(bool dimmed) {
    // The animator's bool has the opposite sense, hence the negation.
    if (const auto overlay = Overlay()) overlay->SetBool("hide", !dimmed);
}

bool IsSceneDimmed() {
    const auto overlay = Overlay();
    return overlay && !overlay->GetBool("hide");
}

void StopCameraScroll() {
    if (const auto camera = FollowCam::Instance()) camera->ResetScroll();
}

void LockControls(bool locked) {
    if (const auto room = NetworkRoomManager::Instance()) room->disableControls = locked;
}

void HoldAvatar(bool held) {
    if (const auto player = PlayerControlMain::Local()) player->noControl = held;
}

void DimOutdoors(bool dimmed) {
    if (NetworkRoomManager::IsOutdoors()) DimScene(dimmed);
}

void PlayPanelSound(bool open) {
    AudioSystem::PlaySound(open ? SoundEffect::UI_PANELOPEN : SoundEffect::UI_PANELCLOSE);
}

// During startup the scene is left alone, but the sound and the HUD change still happen. Without a
// HUD state the scene part runs too.
void SetModal(bool open) {
    if (const HudState* hud = HudState::Current(); !hud || !hud->isStartup) {
        StopCameraScroll();
        DimScene(open);
        LockControls(open);
    }
    PlayPanelSound(open);
    HideHudAndReminder(open);
}

// Holds the avatar instead of locking the room's controls, and plays no sound.
void SetAvatarModal(bool open) {
    DimOutdoors(open);
    HideHudAndReminder(open);
    HoldAvatar(open);
}

}  // namespace roam
