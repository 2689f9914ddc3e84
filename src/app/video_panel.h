#pragma once

#include <future>
#include <memory>
#include <string>

#include "core/singleton.h"
#include "platform/device/gallery.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class Image;
class Label;
class MoviePlayer;
class Texture;

/// The countdown before a recording, its preview, the save to the gallery and the question before leaving a scene
/// while recording.
class VideoPanel : public Singleton<VideoPanel> {
public:
    static void Describe(Type<VideoPanel>& type);

    static constexpr char kAlbum[] = "Roam & Wonder";

    std::string videoUrl;  ///< The recording shown; empty when none.
    Ref<Animator> animator;
    Ref<Image> preview;     ///< Shows the video's pictures.
    Ref<Image> playButton;  ///< Clear while the video plays.
    Ref<Image> saveImage;   ///< Filled by the save's progress.
    Ref<Object> failurePopup;
    Ref<Label> failureText;
    bool bCountdown = false;
    float saveTimer = kSaveTimerStart;
    bool bSave = false;
    float exitTimer = 0;
    bool bExit = false;
    bool isSavingFinished = false;
    bool bPermissionRequested = false;
    std::string fileName;

    void Countdown();
    /// The end of the countdown's animation.
    void CountdownFinished();
    void OpenVideoPanel(const std::string& path);
    void PlayVideo();
    void OnSaveVideoButton();
    void OnButtonCloseVideoPanel();
    void ShowExitPopup();
    void OnExitButton();
    void OnCancelButton();
    /// A recording that could not be written.
    void ShowRecordingFailed(bool diskFull);
    void CloseFailurePopup();
    bool IsPlaying() const { return playing; }

    /// The part of a path after its last "/", or after its last backslash when it has no "/".
    static std::string FileNameOf(const std::string& path);

    void Wake() override;
    void Update() override;
    void OnFocus(bool focused) override;
    void End() override;

private:
    static constexpr float kSaveTimerStart = -0.3f;

    void CloseVideoPanel();
    /// The pictures and the sound together.
    void SetPlaying(bool play);
    void StartSave();
    void Discard();
    void LogSave(const Gallery::Result& result);
    void ShowFrame();
    void UpdatePlayback();
    void UpdateSave();
    void UpdateExit();

    std::unique_ptr<MoviePlayer> player;
    Asset<Texture> pictures;
    bool playing = false;
    double playTime = 0;
    std::future<Gallery::Result> saving;
    bool saveSucceeded = false;
};

}  // namespace roam
