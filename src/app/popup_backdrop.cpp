/*
 * Changes what lies behind a popup by asking for the current HUD, camera or room on each call and
 * setting a flag on it, so no reference is kept here from one call to the next.
 */
#include "app/popup_backdrop.h"

#include "app/hud_state.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "player/follow_cam.h"

namespace roam {

void HideHud(bool hidden) {
    if (const auto hud = HudState::Current()) hud->SetFlag("hide", hidden);
}

void HideHudAndReminder(bool hidden) {
    HideHud(hidden);
    if (const auto hud = HudState::Current()) hud->SetFlag("reminder", hidden);
}

void DimScene(bool dimmed) {
    const auto camera = FollowCam::Instance();
    // Without a camera the search is skipped and the result is null, so this one test also covers
    // a missing camera.
    if (const auto overlay = camera ? camera->object->FindInChildren<Animator>() : nullptr) {
        overlay->SetBool("hide", !dimmed);
    }
}

void StopCameraScroll() {
    if (const auto camera = FollowCam::Instance()) camera->ResetScroll();
}

void LockControls(bool locked) {
    if (const auto room = NetworkRoomManager::Instance()) room->disableControls = locked;
}

}  // namespace roam
