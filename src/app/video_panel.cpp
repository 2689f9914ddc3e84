/*
 * Takes a finished recording through preview, save and removal. OpenVideoPanel creates the player
 * and shows the first picture; from there the buttons either discard the recording or start a save
 * whose result arrives through a future. Update polls that future, moves the playback on and, once
 * bExit is set, counts down to deleting the file. The flags bSave and bExit with their timers hold
 * the state between frames, and videoUrl names the file until UpdateExit clears it.
 */
#include "app/video_panel.h"

#include <filesystem>

#include "app/hud.h"
#include "app/hud/shared.h"
#include "app/video_recorder.h"
#include "avatar/popup_backdrop.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "platform/animation/animator.h"
#include "platform/device/movie_player.h"
#include "platform/log.h"
#include "platform/render/art/picture.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace roam {
namespace {

constexpr int kPreviewWidth = 640;
constexpr int kPreviewHeight = 360;
constexpr float kExitSeconds = 1;
constexpr char kDiskFullTerm[] = "GUI_RECORDING_DISK_FULL";
constexpr char kSaveFailedTerm[] = "GUI_RECORDING_SAVE_FAILED";
constexpr char kRecordFailedTerm[] = "GUI_RECORDING_FAILED";

}  // namespace

ROAM_COMPONENT(VideoPanel);

void VideoPanel::Describe(Type<VideoPanel>& type) {
    type.Field("animator", &VideoPanel::animator);
    type.Field("preview", &VideoPanel::preview).Required();
    type.Field("playButton", &VideoPanel::playButton).Required();
    type.Field("saveImage", &VideoPanel::saveImage);
    type.Field("failurePopup", &VideoPanel::failurePopup).Required();
    type.Field("failureText", &VideoPanel::failureText).Required();
    type.Field("videoUrl", &VideoPanel::videoUrl);
    type.Field("bCountdown", &VideoPanel::bCountdown);
    type.Field("bSave", &VideoPanel::bSave);
    type.Field("bExit", &VideoPanel::bExit);
    type.Field("isSavingFinished", &VideoPanel::isSavingFinished);
    type.Property("playing", &VideoPanel::IsPlaying);
    type.Method("CountdownFinished", &VideoPanel::CountdownFinished);
    type.Method("PlayVideo", &VideoPanel::PlayVideo);
    type.Method("OnSaveVideoButton", &VideoPanel::OnSaveVideoButton);
    type.Method("OnButtonCloseVideoPanel", &VideoPanel::OnButtonCloseVideoPanel);
    type.Method("OnExitButton", &VideoPanel::OnExitButton);
    type.Method("OnCancelButton", &VideoPanel::OnCancelButton);
    type.Method("CloseFailurePopup", &VideoPanel::CloseFailurePopup);
}

void VideoPanel::Wake() {
    Singleton::Wake();
    if (!animator) animator = object->Find<Animator>();
    // One texture of the preview's size is made here and repainted for each picture, so the image
    // needs to be bound only once.
    pictures = Asset<Texture>(std::make_shared<Texture>(kPreviewWidth, kPreviewHeight), "recording preview");
    if (preview) preview->texture = pictures;
}

std::string VideoPanel::FileNameOf(const std::string& path) {
    // A path with neither separator comes back whole: rfind gives npos, and adding 1 wraps it to
    // 0.
    const char separator = path.find('/') != std::string::npos ? '/' : '\\';
    return path.substr(path.rfind(separator) + 1);
}

void VideoPanel::Countdown() {
    animator->SetTrigger("countdown");
    bCountdown = true;
}

// Recording starts only now, by way of the HUD, so the countdown itself is not recorded.
void VideoPanel::CountdownFinished() {
    bCountdown = false;
    if (const auto hud = main_ui::Instance()) hud->StartRecording();
}

void VideoPanel::OpenVideoPanel(const std::string& path) {
    // UpdateSave passes videoUrl itself after a failed save; assigning a string to itself leaves
    // it as it was.
    videoUrl = path;
    player = std::make_unique<MoviePlayer>(path, kPreviewWidth, kPreviewHeight);
    animator->SetBool("isActive", true);
    // Played and paused at once, so that the first picture shows.
    playTime = 0;
    playing = false;
    ShowFrame();
}

void VideoPanel::PlayVideo() {
    if (!player) return;
    // A video that has reached its end starts over. The sound has to be rewound along with
    // playTime, because UpdatePlayback takes the time from the sound whenever it can be heard.
    if (!playing && playTime >= player->Length()) {
        playTime = 0;
        player->RewindSound();
    }
    SetPlaying(!playing);
}

void VideoPanel::SetPlaying(bool play) {
    playing = play;
    if (player) player->SetSoundPlaying(play);
}

void VideoPanel::ShowFrame() {
    // The texture is marked as changed only when the player has painted a picture into it.
    if (player && player->PaintAt(playTime, pictures->Pixels())) pictures->PixelsChanged();
}

void VideoPanel::CloseVideoPanel() {
    animator->SetBool("isActive", false);
    SetAvatarModal(false);
}

void VideoPanel::OnButtonCloseVideoPanel() {
    SetPlaying(false);
    AudioSystem::PlaySound(SoundEffect::UI_BUILDING_NOT_AVAILABLE);
    CloseVideoPanel();
    Discard();
}

// The file is not deleted here: UpdateExit does that about a second later, while videoUrl still
// names it.
void VideoPanel::Discard() {
    player.reset();
    bExit = true;
    exitTimer = kExitSeconds;
}

void VideoPanel::OnSaveVideoButton() {
    // A second tap during a save is ignored, so two saves never run on one recording.
    if (videoUrl.empty() || bSave) return;
    SetPlaying(false);
    AudioSystem::PlaySound(SoundEffect::UI_CHOOSE_CHAR_01);
    isSavingFinished = false;
    fileName = FileNameOf(videoUrl);
    if (Gallery::HasWritePermission()) return StartSave();
    // Without the permission the save is put off until the app regains focus, when OnFocus looks
    // at the permission again.
    bPermissionRequested = true;
    Log::Debug("Asking");
}

void VideoPanel::OnFocus(bool focused) {
    if (!focused || !bPermissionRequested) return;
    bPermissionRequested = false;
    if (Gallery::HasWritePermission()) return StartSave();
    // Still no permission: the recording is dropped just as by the close button.
    CloseVideoPanel();
    Discard();
}

void VideoPanel::StartSave() {
    animator->SetTrigger("saving");
    saveTimer = kSaveTimerStart;
    bSave = true;
    saveSucceeded = false;
    CloseVideoPanel();
    player.reset();  // The gallery reads the file.
    // The save runs behind the future, and UpdateSave collects its result.
    saving = Gallery::SaveVideo(videoUrl, kAlbum, fileName);
}

void VideoPanel::LogSave(const Gallery::Result& result) {
    Log::Debug("Permission result: ", result.success ? result.path : result.error);
    Log::Info("Media save result: ", result.success ? "True" : "False", " ", result.path);
    if (const auto hub = BackendHub::Instance()) {
        hub->Analytics_LogEvent("record_save", {{"save", result.success ? "success" : "failed"}});
    }
}

void VideoPanel::ShowExitPopup() {
    SetAvatarModal(true);
    HoldAvatar(false);
    animator->SetBool("exit", true);
}

void VideoPanel::OnExitButton() {
    animator->SetBool("exit", false);
    if (const auto hud = main_ui::Instance()) hud->StopRecording();
}

void VideoPanel::OnCancelButton() {
    SetAvatarModal(false);
    animator->SetBool("exit", false);
}

void VideoPanel::ShowRecordingFailed(bool diskFull) {
    failureText->SetTerm(diskFull ? kDiskFullTerm : kRecordFailedTerm);
    failurePopup->SetActive(true);
    SetAvatarModal(true);
}

void VideoPanel::CloseFailurePopup() {
    failurePopup->SetActive(false);
    // A preview that is still open keeps the HUD out of the way.
    if (videoUrl.empty() || !animator->GetBool("isActive")) SetAvatarModal(false);
}

void VideoPanel::Update() {
    UpdatePlayback();
    UpdateSave();
    UpdateExit();
}

void VideoPanel::UpdatePlayback() {
    // The button is made transparent rather than switched off while the video plays.
    if (playButton) playButton->color = Color{1, 1, 1, playing ? 0.0f : 1.0f};
    if (!player) return;
    player->UpdateSound();
    if (!playing) return;
    // The pictures keep to the sound where it is heard, else to the game's clock.
    const auto heard = player->SoundSeconds();
    playTime = heard ? *heard : playTime + Time::UnscaledDelta();
    ShowFrame();
    // Stopping leaves playTime at the end, which PlayVideo recognises as a request to start over.
    if (playTime >= player->Length()) SetPlaying(false);
}

void VideoPanel::UpdateSave() {
    // A wait of zero seconds only asks whether the result is there, so the frame is not held up.
    // Calling get() leaves the future invalid, which makes this block run once for each save.
    if (saving.valid() && saving.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        const Gallery::Result result = saving.get();
        LogSave(result);
        saveSucceeded = result.success;
        isSavingFinished = true;
        if (!result.success) {
            // The recording is kept, and offered again, so that nothing is lost on a full disk.
            bSave = false;
            saveTimer = kSaveTimerStart;
            if (saveImage) saveImage->SetFillAmount(0);
            animator->SetTrigger("savefailed");
            failureText->SetTerm(result.diskFull ? kDiskFullTerm : kSaveFailedTerm);
            failurePopup->SetActive(true);
            // StartSave released the player and closed the panel, so both are set up again from
            // the same file.
            OpenVideoPanel(videoUrl);
            return;
        }
    }
    if (!bSave) return;
    // The bar fills for at least 1.3 seconds of game time, from -0.3 to 1, however fast the
    // gallery is. A slower gallery holds the full bar until its result arrives.
    if (saveTimer < 1) {
        saveTimer += Time::Delta();
        if (saveImage) saveImage->SetFillAmount(saveTimer);
        return;
    }
    if (!isSavingFinished) return;  // The animation waits for the gallery.
    bSave = false;
    animator->SetTrigger("savecompleted");
    bExit = true;
    exitTimer = kExitSeconds;
    saveTimer = kSaveTimerStart;
}

void VideoPanel::UpdateExit() {
    if (!bExit) return;
    exitTimer -= Time::Delta();
    // The file must outlast any save still reading it, so a valid future postpones the removal
    // even after the timer has run out.
    if (exitTimer > 0 || saving.valid()) return;
    std::error_code ignored;
    // The error code overload keeps a file that cannot be removed from throwing; the state is
    // cleared either way.
    if (!videoUrl.empty()) std::filesystem::remove(videoUrl, ignored);
    videoUrl.clear();
    bExit = false;
    isSavingFinished = false;
}

void VideoPanel::End() {
    // A save still under way is allowed to finish before the component goes.
    if (saving.valid()) saving.wait();
}

}  // namespace roam
