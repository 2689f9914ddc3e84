#include "player/popup_backdrop.h"

#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "player/follow_cam.h"

namespace roam {

namespace {

Ref<Animator> Overlay() {
    const auto camera = FollowCam::Instance();
    return camera ? camera->object->FindInChildren<Animator>() : nullptr;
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
    if (const auto camera = FollowCam::Instance()) camera->ResetScroll();
}

void LockControls(bool locked) {
    if (const auto room = NetworkRoomManager::Instance()) room->disableControls = locked;
}

}  // namespace roam
