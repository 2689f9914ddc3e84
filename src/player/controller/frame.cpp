/*
 * Runs a character through one frame: fingers and timers first, then looks and path, then input,
 * thinking and chat bubbles, and last movement and display. Nothing runs while a scene loads. A
 * character out of sight is put on its target and skips the rest, and a finger step that answers
 * EndFrame also ends the frame early. The methods work on shared state, above all waitTimer,
 * doNotMove and targetPosition.
 */
#include "core/game_state.h"
#include "core/scene_loader.h"
#include "core/scene_state.h"
#include "core/yard_editing.h"
#include "items/room_manager.h"
#include "platform/render/renderer.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/time.h"
#include "player/follow_cam.h"
#include "player/player_controller.h"

namespace roam {

namespace {

constexpr float kDanceBeat = 0.9f;
constexpr float kViewScaleAwayFromTown = 1.15f;
constexpr float kLongestSolidWait = 0.25f;  // A longer wait is for stepping out of furniture.

}  // namespace

// The controller is the one kind of player character, and a search by its own type is much cheaper than a cast from
// the base: every hotspot asks in every frame.
Ref<PlayerControlMain> PlayerControlMain::Local() {
    const SceneState* const scene = SceneState::Current();
    return scene && scene->localPlayer ? scene->localPlayer->Find<PlayerControlMain>() : nullptr;
}

// In single play this holds for every character, computer walkers included.
bool PlayerControlMain::IsOwnAvatar() const { return SceneState::IsSinglePlay() || view->IsMine(); }

float PlayerControlMain::SceneScale() { return FollowCam::Instance() ? FollowCam::Instance()->playerScale : 1; }

bool PlayerControlMain::InMainScene() {
    return NetworkRoomManager::Instance() && NetworkRoomManager::Instance()->isMainScene;
}

void PlayerControlMain::Update() {
    if (SceneLoader::IsBusy()) return;

    TrackFingers();
    collectibleTimer -= Time::Delta();
    if (bChange) gin::customizationSetForCharacter = -1;
    if (bSleep) blinkTimer = 0;  // The blink starts over, so the eyes stay shut.
    UpdateLook();
    FollowPath();
    FitNamePlate();
    if (IsOutOfSight()) {
        // Jumps to the target, since Move is not reached, so the character is in the right place
        // when it is seen again.
        object->SetPosition(targetPosition);
        return;
    }

    KeepHouse();
    if (ServeFingers() == Flow::EndFrame) return;
    FollowRide();
    if (SceneState::IsSinglePlay()) {
        // In single play a character either thinks or takes the player's part, never both; one
        // with isNonMovingAI does neither.
        if (bAI && !isNonMovingAI) Think();
        if (!bAI && !noControl) UpdateOwnAvatar();
    }
    UpdateBubbles();

    if (waitTimer > 0) waitTimer -= Time::Delta();
    if (!noControl) {
        ControlView();
        TapToWalk();
    }
    Move();
    Present();
}

void PlayerControlMain::KeepHouse() {
    // Renewed in each frame while doNotMove is set, so the wait runs out only after ServeFingers
    // clears the flag as a finger lifts.
    if (doNotMove) waitTimer = kShortWait;
    if (IsOwnAvatar()) {
        userID = gin::userID;
        gin::danceTimer -= Time::Delta();
        // Adding the beat instead of setting it keeps the overshoot: a timer at -0.1 goes to 0.8,
        // so the rhythm does not drift.
        if (gin::danceTimer <= 0) gin::danceTimer += kDanceBeat;
    }
    if (FollowCam::Instance()) {
        const Vec3 scale = kUnitScale * (InMainScene() ? 1 : kViewScaleAwayFromTown);
        frontView->SetLocalScale(scale);
        // The sign of the x scale is the direction the side view faces and has to survive the
        // rescaling.
        sideView->SetLocalScale(scale.WithX(scale.x * Sign(sideView->LocalScale().x)));
    }
    // Pinning the target to the current position keeps the character from walking during a drag or
    // while the yard is edited.
    if (draggedItem || YardEditing::IsEditing()) targetPosition = object->Position();
    // Solid only when it is not heading for a place, not hidden and at most 0.25 seconds from the
    // end of its wait.
    collider->SetEnabled(!goToPlace && waitTimer <= kLongestSolidWait && !isHidden);
}

void PlayerControlMain::UpdateOwnAvatar() {
    PointAtMission();
    competitionScore = gin::competitionScore;

    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    if (!room) return;
    if (room->chatTextField) DetectTyping();
    if (gin::customizationSetForCharacter == room->currentCharacter) {
        // Reset before the skin is made, so one change of clothes leads to one new skin.
        gin::customizationSetForCharacter = -1;
        GenerateSkin(false);
    }
}

}  // namespace roam
