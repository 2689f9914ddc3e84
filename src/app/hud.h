#pragma once

#include "core/catalogue/records.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/singleton.h"
#include "platform/resources/asset.h"

namespace roam {

class ActionIcon;
class Animator;
class Label;
class WidgetGroup;
class inventory_uiext;
class servermessagepanel;

/// A scene's buttons, counters, popups and tutorial hints, and on the title the start-up machine. Its own animator
/// turns named bools into layouts (docs/content/hud.md). Its bodies are in app/hud/, a file for each concern.
/// Whatever a scene's HUD lacks is passed over, so any of the references may be null.
class main_ui : public Singleton<main_ui>, public HudState {
public:
    enum class TitleState {
        WaitForPlay,
        SyncDailyReward,
        WaitForTitleAnim,
        ProfileLoaded,
        SyncStartingItems = 5,
        WaitingForDB,
        Finished = 8
    };

    static void Describe(Type<main_ui>& type);

    void SetFlag(std::string_view name, bool value) override;
    bool Flag(std::string_view name) const override;
    bool RequireConnection() override;

    void Wake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnFocus(bool focused) override;

    // Buttons and exits (actions.cpp)

    void InitAfterLoad();
    void LoadScene(const std::string& scenename);
    /// `bMultiChange`: both players of a shared room have agreed.
    void onExitPressed(bool bMultiChange);
    void onMainZoneClick();
    void onHomeClick();
    void DayNightSwitch(bool fromButton);
    static int getSDKInt();
    static bool IsSdkRecord();
    bool IsInventoryShown() const override;
    void ResetHold();
    void ResetRelease();
    void onReset();
    void onFeedBack();
    void onDollMenuClick();
    void onInventoryClick();
    void OpenWardrobeFor(Ref<Object> doll) override;
    void OpenWardrobeOn(const ItemList& won) override;
    void CloseWardrobe() override;
    void onEmotionClick();
    void onDevMenuClick();
    void ToggleSwitch();
    void HeartCheat();
    void DailyGiftShowCheat();
    void SetDollButtonInMulti(bool isMine) override;
    // Recording (recording.cpp)

    void OnRecordButtonHold();
    void OnRecordButtonReleased();
    void OnRecordingPressed();
    void ShowPermissionInfoPopup();
    void PermissionInfoPopupCheck();
    void MicrophonePermissionCheckAndroid();
    void ShowPermissionDenialPopup();
    void StartRecordingAfterDenial();
    void StartRecordingCountdown();
    /// Whether a popup shows over the scene, over which no recording starts and no question about one opens.
    bool IsPopupShowing() const;
    /// From the question how to record to the end of the recording's preview, over which no other popup opens.
    bool IsBusyRecording() const;
    void StartRecording();
    void StopRecording();
    void AskToStopRecording() override;
    void coinEnable() { coin_on = true; }
    void coindDisable() { coin_on = false; }

    // Popups (popups.cpp)

    /// False when it is open already.
    bool ShowWatchPopup(const std::string& sSource, const std::string& itemID, bool videoOption);
    const std::string& GetWatchItemID() const { return buildinID; }
    void CloseWatchPopup();
    void WatchVideo(const std::string& sSource);
    void ShowWatchPopupHearts();
    void CloseWatchPopupHearts();
    bool ShowBuildingUnlock(Ref<ActionIcon> building) override;
    void CloseBuildingUnlock();
    void ShowCoinsEarnPopup();
    void CloseCoinsEarnPopup();
    bool ShowRegistrationPopup() override;
    void CloseRegistrationPopup() override;
    void ShowRegistrationReminder();
    void ExitRegistrationReminder();
    void ShowRegistrationPanel();
    void ShowNeedsPopup(int index) override;
    void CloseNeedsPopup();
    void ClickHeartButton();
    void ShowCollectPopup(int hearts, bool gift, const std::string& text);
    void onCollect();
    void AskToLeaveMission() override;
    void StopBuildMode() override;
    void OpenDecorationSlot(Ref<RedDot> slot) override;
    void OnSharedPlayOpen();
    void OnSharedPlayClose();
    void ReturnFromParentalGate(int GateID, bool bSuccess);

    // What opens by itself (popup_chain.cpp)

    void ShowNewCustomization();
    void ShowNewBuildingAtStart();
    void ShowLoginReward();

    // Tutorials (town_tutorial.cpp, treehouse_tutorial.cpp, hints.cpp)

    void CompleteTutorialState(TutorialState state) override;
    void CompleteTreehouseTutorialState(TreehouseTutorialState state) override;
    bool IsTutorialShown() const { return isTutorialVisible; }
    void AdjustHudToTutorialState();
    void ShowWelcome() override;
    void onCloseWelcom();
    void OnCloudClick();
    void onCloseTutorial();
    void onCloseTreehouseTutorial();
    void onSkipTutorial();

    // Zoom, and the items that are let go (zoom_and_drop.cpp)

    void ForceItemDropToGround() override;
    void AdjustZoom(float amount);

private:
    /// How the tutorial's hand points.
    struct Hint {
        const char* term = "TUTORIAL_TAPHERE";
        bool flipped = false;
        bool circleOnly = true;  ///< All but a circle round the hand is shaded.
        bool loopHand = false;   ///< It shows a drag from the point to `slideTarget`.
    };

    static void DescribeParts(Type<main_ui>& type);
    static void DescribeTutorial(Type<main_ui>& type);
    static void DescribeHandlers(Type<main_ui>& type);

    // start_up.cpp
    void RestoreNight();
    void HidePartsOfOtherScenes();
    void RunStartUp();

    // frame.cpp
    void UpdateMissionsMenu();
    void UpdateButtons();
    void UpdatePlayButtons();
    void UpdateResetHold();
    void UpdateRecording();
    void TickHold(float heldFor, float pitch);
    float WantedZoom() const;
    void UpdateZoom();
    void UpdateVisibility();
    void UpdateMarks();
    void CountPaidCoins();

    // back_key.cpp
    void AnswerBackKey();
    bool CloseTopmostPanel();
    bool CloseDialogs();
    /// One of the HUD's own popups, or its open rows of buttons.
    bool ClosePopup();

    // actions.cpp
    Ref<inventory_uiext> Wardrobe() const;
    void NudgeResetButton();

    // popup_chain.cpp
    void UpdateDailyGift();
    void UpdateGiftScreens();
    void UpdateNeedsIntro();
    void UpdateHeartRain();
    void UpdateReveals();
    /// Shows what the game's operators have sent, when nothing else is asking for the child's attention.
    void UpdateServerMessages();
    bool IsFreeForGifts() const;

    // town_tutorial.cpp, treehouse_tutorial.cpp, hints.cpp
    void StartMainIntro();
    void UpdateTutorials();
    void TutorialUpdate();
    void ShowHint(TutorialState state);
    void ShowTownHint(TutorialState state);
    void LeaveStep(TutorialState state);
    void StepIntro(int step, const char* trigger = "step");
    void TreehouseTutorialUpdate();
    bool CanShowHint() const;
    /// The text panel; with `disableClose` it has no tick, for a hint that asks for its tap elsewhere.
    void ShowTutorial(const char* term, bool disableClose = false);
    void ShowTutorialArrow(Vec2 point, const Hint& hint);
    void PointAt(Ref<Object> control, const Hint& hint);
    void PointAtPickerItem(std::string_view itemID);
    void PointAtAcceptButton();
    void PointAtSlot(std::string_view kind, Vec2 usualPlace);
    Vec2 CanvasPoint(Ref<Object> thing) const;
    void MoveHand();
    void StepHandAside();
    void KeepCaptionOnScreen();
    void FadeHand(float level);
    void HideHint();

    // Parts
    std::vector<Ref<Object>> thingsToHideInDollhouse;
    std::vector<Ref<Object>> thingsToHideInStartup;
    std::vector<Ref<Object>> thingsToHideInMainZone;
    std::vector<Ref<Object>> thingsToHideInOutside;
    std::vector<Ref<Object>> thingsToHideInTreehouse;
    Ref<Object> titlePanel;
    Ref<servermessagepanel> serverMessages;
    Ref<Object> exitButton;
    Ref<Object> dayNightButton;
    Ref<Animator> dayNightSwitchAnimator;
    Ref<Object> characterButton;
    Ref<Object> zoomButton;
    Ref<Object> resetButton;
    Ref<Image> resetProgressBar;
    Ref<Object> recordBtn;
    Ref<Image> recordProgressBar;
    Ref<Label> recordTimerText;
    Ref<Image> recordButton;
    std::vector<Asset<Sprite>> recordButtonSprites;  ///< Idle, then recording.
    Ref<Object> recordingEdge;
    Ref<Object> permissionInfoPopup;
    Ref<Object> permissionDenialPopup;
    Ref<Object> chatButton;
    Ref<Object> chatInput;
    Ref<Object> playMultiBtn;
    Ref<Object> cheatButton;
    Ref<Object> cheatPanel;
    Ref<Object> mission_menu_town;
    Ref<Animator> exclamationMarkInv;
    Ref<Object> coinsearnPopup;
    Ref<Label> collectText;
    Asset<Sound> buttonHoldSound;
    Asset<Template> inventoryPrefab;
    Asset<Template> dailygift_popup;
    Asset<Template> needsPopupPres;
    Asset<Template> regPopupPrefab;

    // What the town reveals at the start of play
    std::string buildingToShowAtStart;
    std::vector<std::string> dollsToShowAtStart;
    bool bShowBuildingToAll = false;
    bool bRevealDollsOnly = false;

    // The tutorial's parts
    Ref<Object> tutorialPanel;
    Ref<Label> tutorialPanelText;
    Ref<Object> tutorialCloseButton;
    bool tutorialDisabledClose = false;  ///< The panel that is up was shown without its tick.
    Ref<Object> tutorialHand;
    Ref<Image> tutorialHandImage;
    Ref<Label> tutorialHandText;
    Ref<WidgetGroup> tutorialDark;
    Ref<Object> tutorialMaskingCircle;
    Ref<Object> tutorialClouds;
    Ref<Object> slideTarget;
    Ref<Object> skipButton;

    Vec2 tutorialHandTarget;  ///< On the canvas, like `slideStart`.
    Vec2 slideStart;
    Ref<Object> pointedAt;  ///< The hand follows it, should it still be sliding into place.
    Ref<Object> draggedFrom;
    bool tutorialHandLoop = false;
    bool isHandAside = false;  ///< Hidden until what it points at can be touched again.
    float handFade = 0;

    TitleState state = TitleState::WaitForPlay;
    bool bBannerShow = false;
    bool bShowDailyGiftPopup = false;
    bool bNeedsShow = false;  ///< The introduction to needs has been shown.
    bool bRecordHold = false;
    bool bWantsMicrophone = false;    ///< The player chose to record her voice.
    bool bPermissionRequest = false;  ///< A microphone permission has been asked for.
    bool coin_on = true;
    int heartsToCollect = 0;
    bool bGiftToCollect = false;
    bool bGiftedHearts = false;
    bool bSpawnHearts = false;

    // Seconds
    float backButtonCooldown = 1;  ///< Leaving by the back key waits this long after arriving, and after each press.
    float backPressCooldown = 0;   ///< Any press waits this long after the last, so that one press closes one thing.
    float dailyCheckDelay = 3;
    float dailyPopupDelay = 2;
    float needsPopupTimer = 0;
    float resetTimer = 0;
    /// Seconds for which the ring of a hold let go too soon still shows how far it came, so that a tap is answered.
    float resetAfterglow = 0;
    float resetReached = 0;  ///< The ring's fill when it was let go.
    float recordTimer = 0;
    float holdSoundDelay = 0;
    float heartsTimer = 0;
    float visibilityChangeTimer = 0;
    float tutorialHandTimer = 0;
};

}  // namespace roam
