/*
 * Takes a video recording from the record button, through the microphone question and a countdown,
 * to the stop. OnRecordingPressed either stops a recording or begins the permission steps, and
 * these end in StartRecordingCountdown, whichever way the question was settled. StartRecording
 * then starts the recorder itself. bWantsMicrophone carries the player's choice to the countdown,
 * and bPermissionRequest marks a system request whose answer OnFocus has yet to pick up.
 */
#include "app/hud.h"
#include "app/hud/shared.h"
#include "app/video_panel.h"
#include "app/video_recorder.h"
#include "avatar/popup_backdrop.h"
#include "core/audio/audio_system.h"
#include "core/scene_state.h"
#include "platform/device/permissions.h"
#include "platform/ui/image.h"
#include "player/follow_cam.h"
#include "progression/gifts/daily_gift.h"
#include "progression/gifts/reveal.h"

namespace roam {
using namespace hud;
namespace {

enum RecordLook { kIdleLook, kRecordingLook };

}  // namespace

bool main_ui::IsPopupShowing() const {
    return IsSceneDimmed() || Flag("hide") || dailygift::Instance() || reveal::IsRevealActive() || IsGiftScreenActive();
}

// Covers the whole span from the permission questions to the preview. The countdown is included,
// because isRecording is already set when it begins.
bool main_ui::IsBusyRecording() const {
    const auto recorder = VideoRecorder::Instance();
    const auto panel = VideoPanel::Instance();
    // The file is written after the stop, and then kept until it is saved or thrown away: its preview is up.
    const bool writing = recorder && recorder->IsFinishing();
    const bool previewing = panel && !panel->videoUrl.empty();
    return isRecording || writing || previewing || IsShown(permissionInfoPopup) || IsShown(permissionDenialPopup) ||
           bPermissionRequest;
}

void main_ui::OnRecordButtonHold() {
    if (!SceneState::IsSinglePlay()) return;
    // While the countdown runs the recorder has not started: there is nothing yet to stop.
    if (isRecording) {
        if (const auto panel = VideoPanel::Instance(); !panel || !panel->bCountdown) OnRecordingPressed();
        return;
    }
    if (!IsPopupShowing()) bRecordHold = true;
}

void main_ui::OnRecordButtonReleased() {
    bRecordHold = false;
    // Letting go during a recording leaves recordTimer alone; StartRecordingCountdown and
    // StopRecording zero it themselves.
    if (!isRecording) recordTimer = 0;
    holdSoundDelay = 0;
}

void main_ui::OnRecordingPressed() {
    if (isRecording) return StopRecording();
    if (IsPopupShowing()) return;
    if (Flag("toggle")) SetFlag("toggle", false);
    ShowPermissionInfoPopup();
}

void main_ui::ShowPermissionInfoPopup() {
    if (Permissions::HasUserAuthorizedPermission(Permissions::kMicrophone)) {
        bWantsMicrophone = true;
        StartRecordingCountdown();
    } else {
        Show(permissionInfoPopup, true);
    }
    SetAvatarModal(true);
}

void main_ui::PermissionInfoPopupCheck() {
    Show(permissionInfoPopup, false);
    bWantsMicrophone = true;
    MicrophonePermissionCheckAndroid();
}

void main_ui::MicrophonePermissionCheckAndroid() {
    if (Permissions::HasUserAuthorizedPermission(Permissions::kMicrophone)) return StartRecordingCountdown();
    // Set before the request goes out, so that it is already in place when focus comes back from
    // the system's dialog.
    bPermissionRequest = true;
    Permissions::RequestUserPermission(Permissions::kMicrophone);
}

void main_ui::OnFocus(bool focused) {
    // Other focus changes are ignored. The flag is cleared at once so that one request is answered
    // once, and the answer is found by asking for the permission again.
    if (!focused || !bPermissionRequest) return;
    bPermissionRequest = false;
    if (Permissions::HasUserAuthorizedPermission(Permissions::kMicrophone)) return StartRecordingCountdown();
    ShowPermissionDenialPopup();
}

void main_ui::ShowPermissionDenialPopup() { Show(permissionDenialPopup, true); }

void main_ui::StartRecordingAfterDenial() {
    // Must come before the countdown, which copies this choice into the recorder's micEnabled.
    bWantsMicrophone = false;
    StartRecordingCountdown();
    Show(permissionDenialPopup, false);
    Show(permissionInfoPopup, false);  // Its second button records the game's sound without asking.
}

void main_ui::StartRecordingCountdown() {
    if (isRecording) return;
    LogEvent("record_start");
    AudioSystem::PlaySound(SoundEffect::UI_MISSIONOPEN);
    for (const char* flag : {"missions_corner", "recording"}) SetFlag(flag, true);
    // The HUD steps aside and the avatar stands still, but the question's veil lifts: the video is of the scene as
    // the player sees it.
    HideHudAndReminder(true);
    HoldAvatar(true);
    DimScene(false);
    if (const auto follow = FollowCam::Instance()) follow->ResetScroll();
    if (const auto recorder = VideoRecorder::Instance()) recorder->micEnabled = bWantsMicrophone;
    recordTimer = 0;
    // True from the start of the countdown, before the recorder runs. That is why
    // OnRecordButtonHold also looks at the panel's bCountdown before it treats a hold as a stop.
    isRecording = true;
    if (const auto panel = VideoPanel::Instance()) panel->Countdown();
}

void main_ui::StartRecording() {
    // The list of sprites may be short: kRecordingLook is 1, so the swap needs at least two
    // entries. With fewer the button keeps its look and the recording starts all the same.
    if (recordButton && recordButtonSprites.size() > kRecordingLook) {
        recordButton->sprite = recordButtonSprites[kRecordingLook];
    }
    if (const auto recorder = VideoRecorder::Instance()) recorder->StartRecording();
    Show(recordingEdge, true);
}

void main_ui::StopRecording() {
    if (!isRecording) return;
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    for (const char* flag : {"recording", "missions_corner"}) SetFlag(flag, false);
    // The player is not set free yet, since the preview of the finished video follows.
    SetAvatarModal(true);
    if (const auto follow = FollowCam::Instance()) follow->ResetScroll();
    if (recordButton && recordButtonSprites.size() > kIdleLook) recordButton->sprite = recordButtonSprites[kIdleLook];
    recordTimer = 0;
    if (const auto recorder = VideoRecorder::Instance()) recorder->StopRecording();
    Show(recordingEdge, false);
    // Falls after the recorder has been told to stop, because from here on IsBusyRecording depends
    // on the recorder's IsFinishing and the panel's videoUrl.
    isRecording = false;
}

void main_ui::AskToStopRecording() { VideoPanel::Instance()->ShowExitPopup(); }

}  // namespace roam
