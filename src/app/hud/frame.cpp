/*
 * Runs the HUD's work for each frame: buttons and flags, the two hold gestures, the recording
 * clock, the camera's zoom and the coins still to be counted. Update calls the steps in a fixed
 * order, and most read shared state afresh instead of being told of changes. Timers such as
 * resetTimer and recordTimer carry a gesture from frame to frame, with zero meaning that none is
 * under way. The popups, tutorials and reveals called from here have their own methods elsewhere
 * in the class.
 */
#include "app/hud.h"
#include "app/hud/shared.h"
#include "app/loading_screen.h"
#include "app/video_panel.h"
#include "app/video_recorder.h"
#include "avatar/panels/wardrobe_panel.h"
#include "core/audio/audio_system.h"
#include "core/scene_state.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/scene/time.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "player/follow_cam.h"
#include "player/player_controller.h"
#include "progression/economy/coin_panel.h"
#include "progression/needs/needs_manager.h"

namespace roam {
using namespace hud;
namespace {

constexpr float kResetHoldSeconds = 2;
constexpr float kRecordHoldSeconds = 1;
constexpr float kLongestRecording = 120;
constexpr float kHoldTickSeconds = 0.1f;
constexpr float kHoldBarSteps = 8;
constexpr float kResetBarStart = 0.12f;

constexpr float kChatZoom = 8;
constexpr float kWardrobeZoom = 4;
constexpr float kZoomEasingRate = 8;
constexpr float kVisibilityDelay = 0.2f;

constexpr float kPassButtonYInDollhouse = -440;
constexpr float kPassButtonYElsewhere = -665;

}  // namespace

void main_ui::Update() {
    // The mark of a first install is kept until the popup has really been seen.
    if (popupStates[kNeedsIntroDone].value && gin::IsFirstInstall() && ShowRegistrationPopup()) {
        gin::IndicateFirstInstall();
    }
    if (Input::KeyPressed(Key::ScrollLock)) Graphics::SaveScreenshot("img.png");
    // bBannerShow makes this happen once, in the first frame in which a dollhouse scene is ready.
    if (isDollHouse && !bBannerShow && loadingscreen::IsSceneReady()) {
        bBannerShow = true;
        ShowBanner();
    }
    UpdateMissionsMenu();
    UpdateResetHold();
    UpdateRecording();
    UpdateDailyGift();
    AnswerBackKey();
    UpdateTutorials();
    UpdateButtons();
    UpdateZoom();
    UpdateVisibility();
    if (isStartup && loadingscreen::Instance()) RunStartUp();
    UpdateGiftScreens();
    UpdateHeartRain();
    UpdateReveals();
    UpdateServerMessages();
    UpdatePlayButtons();
    // Marks and coins wait for loading to end, so that coins are not counted up behind the loading
    // screen.
    if (loadingscreen::IsBusy()) return;
    UpdateMarks();
    CountPaidCoins();
}

// Keeps redDotClick from outliving the frame in which it was set.
void main_ui::LateUpdate() { redDotClick = false; }

void main_ui::UpdateMissionsMenu() {
    // Reads the flag as the previous frame left it, since it is worked out below; the menu follows
    // one frame later.
    Show(mission_menu_town, Flag("missions") && !Flag("hide") && !Flag("buildmode"));
    SetFlag("missions", bMissionAvailable && !bMissionMode && !bMissionResults && gin::IsTutorialFinished() &&
                            SceneState::IsSinglePlay());
}

void main_ui::UpdateButtons() {
    const auto room = NetworkRoomManager::Instance();
    const bool alone = SceneState::IsSinglePlay();
    if (friendsPassBtn) {
        const float y = room && room->isDollhouse ? kPassButtonYInDollhouse : kPassButtonYElsewhere;
        friendsPassBtn->SetLocalPosition(friendsPassBtn->LocalPosition().WithY(y));
    }
    if (const auto needs = NeedsManager::Instance(); needs && !alone) needs->SetNeedsButton(false, -1);
    SetFlag("isRecordAvailable", alone && IsSdkRecord());
    // Minigames and the title have no recorder.
    Show(recordBtn, alone && IsSdkRecord() && VideoRecorder::Instance());
    // Hides the chat in single play but does not show it otherwise; that is left to other code.
    if (alone) Show(chatButton, false);

    if (!storePanel) return Show(resetButton, alone);
    const bool shopping = storePanel->IsActive();
    for (const auto& button : {exitButton, dayNightButton, resetButton, characterButton}) Show(button, !shopping);
    if (shopping && IsInventoryShown()) Wardrobe()->onClose();
}

void main_ui::UpdatePlayButtons() {
    const bool playingAlone = !isRecording && SceneState::IsSinglePlay();
    // A mission takes the counters away only in the town.
    if (!playingAlone || !bMissionMode || InTown()) {
        // Playing with others or recording clears both flags, and so does a mission in the town. A
        // mission elsewhere skips this block, so the flags keep whatever they had.
        SetFlag("hearts", playingAlone && !bMissionMode);
        SetFlag("coins", playingAlone && !bMissionMode);
    }

    const bool tutorialFinished = gin::IsTutorialFinished();
    Show(playMultiBtn, tutorialFinished);
    if (tutorialFinished && tutorialClouds) tutorialClouds->Destroy();
}

// Plays the sound at most once in a tenth of a second: a tick at 0.35 s moves the next one past
// 0.45 s. Both holds share holdSoundDelay, so it has to be set back between them, or a new hold
// stays silent until it passes the old mark.
void main_ui::TickHold(float heldFor, float pitch) {
    if (heldFor <= holdSoundDelay) return;
    holdSoundDelay = heldFor + kHoldTickSeconds;
    AudioSystem::PlayExternalSound(buttonHoldSound, 1, pitch);
}

void main_ui::UpdateResetHold() {
    // Zero means no hold, so whoever starts one must set the timer slightly above zero for it to
    // be counted.
    if (resetTimer > 0) {
        resetTimer += Time::Delta();
        TickHold(resetTimer, 1 + resetTimer / kResetHoldSeconds);
    }
    if (resetTimer >= kResetHoldSeconds) {
        // The release comes before the reset and has to take the timer below the limit, or onReset
        // would run again in the next frame.
        ResetRelease();
        NudgeResetButton();
        onReset();
    }
    if (!resetProgressBar) return;
    // Rounds down, so the ring jumps by eighths: after 1 s of 2 it is at step 4 and shows 0.12 +
    // 0.5 = 0.62.
    const float steps = std::floor(resetTimer / kResetHoldSeconds * kHoldBarSteps);
    if (resetTimer > 0) {
        resetAfterglow = 0;
        resetProgressBar->SetFillAmount(kResetBarStart + steps / kHoldBarSteps);
    } else if (resetAfterglow > 0) {
        // A tap shows the ring that a hold would fill, at least one step of it, and lets it go again.
        resetAfterglow = std::max(0.0f, resetAfterglow - Time::Delta());
        // The smallest ring after a tap is 0.12 + 0.125 = 0.245.
        resetProgressBar->SetFillAmount(resetAfterglow > 0 ? std::max(resetReached, kResetBarStart + 1 / kHoldBarSteps)
                                                           : 0);
    } else {
        resetProgressBar->SetFillAmount(0);
    }
}

void main_ui::UpdateRecording() {
    if (!recordProgressBar) return;
    if (isRecording) {
        // The clock stands still during the countdown, so the countdown does not use up recording
        // time.
        if (const auto panel = VideoPanel::Instance(); panel && panel->bCountdown) return;
        recordTimer += Time::Delta();
        const int seconds = FloorToInt(recordTimer);
        // 75 seconds read as 01:15.
        recordTimerText->SetText(Concat(ZeroPadded(seconds / 60, 2), ":", ZeroPadded(seconds % 60, 2)));
        recordProgressBar->SetFillAmount(recordTimer / kLongestRecording);
        if (recordTimer >= kLongestRecording) StopRecording();
        return;
    }
    // A desktop answers a request at once, without taking the focus away.
    if (bPermissionRequest) OnFocus(true);
    // A popup that opens during a hold takes it over: nothing of the recording opens over it.
    if (bRecordHold && IsPopupShowing()) OnRecordButtonReleased();
    if (bRecordHold) {
        // Exactly zero marks the first frame of a hold, so the click sounds once.
        if (recordTimer == 0) AudioSystem::PlaySound(SoundEffect::UI_ARROWCLICK);
        recordTimer += Time::Delta();
        TickHold(recordTimer, 1 + recordTimer);
    }
    if (recordTimer >= kRecordHoldSeconds) {
        // The hold is ended and the shared timer cleared before the recording is asked for.
        // Otherwise the recording's length would begin at one second, or the hold would go on
        // beneath a question.
        bRecordHold = false;
        recordTimer = 0;
        OnRecordingPressed();
    }
    // Rounds up, unlike the reset ring, so the first step shows as soon as the hold starts: 0.3 s
    // gives 2.4, hence 3 of 8.
    recordProgressBar->SetFillAmount(std::ceil(recordTimer * kHoldBarSteps) / kHoldBarSteps);
}

// The order sets the priority: an open chat beats the wardrobe, and both beat the slider. In a
// dollhouse neither counts.
float main_ui::WantedZoom() const {
    if (!isDollHouse && IsShown(chatInput)) return kChatZoom;
    if (!isDollHouse && IsShown(inventoryextPanel)) return kWardrobeZoom;
    return kClosestZoom + kZoomRange * (zoomSlider ? zoomSlider->Value() : gin::zoomLevel);
}

void main_ui::UpdateZoom() {
    const bool indoors = isDollHouse && !NetworkRoomManager::IsOutdoors();
    // Indoors the zoom snaps. Elsewhere it closes a share of the gap each frame, about 13% at 60
    // frames a second, so it is quick at first and slows towards the end.
    zoomFactor = indoors ? kIndoorZoom : Lerp(zoomFactor, WantedZoom(), Time::Delta() * kZoomEasingRate);
    // A minigame's camera is left alone, though zoomFactor keeps being updated.
    if (isMinigame) return;
    if (const auto camera = Camera::Main()) camera->size = zoomFactor;
    if (const auto follow = FollowCam::Instance()) follow->slider = gin::IsPointerOverUI();
}

/// The HUD gets out of the way while the avatar is led about.
void main_ui::UpdateVisibility() {
    const auto player = PlayerControlMain::Local();
    if (!player) return;
    const bool wanted = !(Input::PointerHeld() && player->bMove);
    // Starts again from zero whenever the wish and the flag agree, so a drag has to last longer
    // than 0.2 s to hide the HUD, and the HUD returns after the same delay.
    visibilityChangeTimer = wanted == Flag("visible") ? 0 : visibilityChangeTimer + Time::Delta();
    if (visibilityChangeTimer > kVisibilityDelay) SetFlag("visible", wanted);
}

void main_ui::UpdateMarks() {
    if (exclamationMarkInv) exclamationMarkInv->SetBool("Set", newItemInInventory);
}

void main_ui::CountPaidCoins() {
    const auto room = NetworkRoomManager::Instance();
    // Until all of this holds, the amount simply stays in the room and is tried again next frame.
    if (!room || !coinCounter || room->coin_toshow < 1 || room->wait_for_inventory || !coin_on) return;
    if (const auto panel = coin_panel::Instance()) panel->CountUp(room->coin_toshow);
    // Cleared in the same call, so one payment is not counted up twice.
    room->coin_toshow = 0;
}

}  // namespace roam
