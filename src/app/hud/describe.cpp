/*
 * Makes main_ui known to the component system by listing its fields, two computed values and its
 * callable methods under string names. Describe is the entry point and passes the same type on to
 * three helpers, for scene parts, tutorial parts and handlers. The compiler checks the member
 * pointers but not the strings, so a misspelt name still builds. Wake, which makes the HUD the
 * current one, stands apart from this.
 */
#include "app/hud.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/render/sprite.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "platform/ui/group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace roam {

ROAM_COMPONENT(main_ui);

void main_ui::Wake() {
    // The base class runs first, so that IsDuplicate is asked after the singleton has been
    // settled. A duplicate does not become current and the earlier HUD keeps its place.
    Singleton::Wake();
    if (!IsDuplicate()) BecomeCurrent(*this);
}

// Plain settings of the scene come first, then values that can be looked at but are marked
// InspectOnly, then the helpers' groups.
void main_ui::Describe(Type<main_ui>& type) {
    type.Field("isStartup", &main_ui::isStartup);
    type.Field("isDollHouse", &main_ui::isDollHouse);
    type.Field("isMyHouse", &main_ui::isMyHouse);
    type.Field("isMinigame", &main_ui::isMinigame);
    // Read by ShowNewBuildingAtStart together with dollsToShowAtStart. When both are empty, the
    // scene has nothing to reveal.
    type.Field("buildingToShowAtStart", &main_ui::buildingToShowAtStart);
    type.Field("dollsToShowAtStart", &main_ui::dollsToShowAtStart);
    // Overrides bRevealDollsOnly: with both set, the building is revealed and the dolls are just
    // noted as shown.
    type.Field("bShowBuildingToAll", &main_ui::bShowBuildingToAll);
    type.Field("bRevealDollsOnly", &main_ui::bRevealDollsOnly);
    // Written by OpenWardrobeFor just before it opens the inventory, hence not a setting to fill
    // in.
    type.Field("targetDoll", &main_ui::targetDoll).InspectOnly();
    // Recomputed by UpdateZoom each frame and used as the camera's size, so a value typed in here
    // would not last.
    type.Field("zoomFactor", &main_ui::zoomFactor).InspectOnly();
    type.Field("bBuildMode", &main_ui::bBuildMode).InspectOnly();
    // While this or bMissionResults is set, the missions menu stays away and the daily gift waits.
    type.Field("bMissionMode", &main_ui::bMissionMode).InspectOnly();
    type.Field("bMissionResults", &main_ui::bMissionResults).InspectOnly();
    type.Field("isRecording", &main_ui::isRecording).InspectOnly();
    // Serves two phases. During a hold it counts towards the one second that starts a recording,
    // goes back to zero, and then counts the length of the recording up to 120 seconds.
    type.Field("recordTimer", &main_ui::recordTimer).InspectOnly();
    type.Field("isIntroPlaying", &main_ui::isIntroPlaying).InspectOnly();
    // Set by both kinds of hint and cleared by HideHint. CanShowHint refuses while it is true, so
    // hints do not pile up.
    type.Field("isTutorialVisible", &main_ui::isTutorialVisible).InspectOnly();
    // The step lives in gin and not in the HUD, so the getter ignores its argument. The unary plus
    // turns the lambda into a plain function pointer, and the cast shows the step as a number.
    type.Property(
        "tutorialState", +[](main_ui&) { return static_cast<int>(gin::GetTutorialState()); });
    type.Property(
        "treehouseState", +[](main_ui&) { return static_cast<int>(gin::GetTreehouseTutorialState()); });
    DescribeParts(type);
    DescribeTutorial(type);
    DescribeHandlers(type);
}

// Not all of these have to be present in a scene. The frame code tests many of them for null and
// drops the matching feature, so a new use of a part needs its own test.
void main_ui::DescribeParts(Type<main_ui>& type) {
    type.Field("thingsToHideInDollhouse", &main_ui::thingsToHideInDollhouse);
    type.Field("thingsToHideInStartup", &main_ui::thingsToHideInStartup);
    type.Field("thingsToHideInMainZone", &main_ui::thingsToHideInMainZone);
    type.Field("thingsToHideInOutside", &main_ui::thingsToHideInOutside);
    type.Field("thingsToHideInTreehouse", &main_ui::thingsToHideInTreehouse);

    type.Field("exitButton", &main_ui::exitButton);
    type.Field("dayNightButton", &main_ui::dayNightButton);
    type.Field("dayNightSwitchAnimator", &main_ui::dayNightSwitchAnimator);
    type.Field("characterButton", &main_ui::characterButton);
    type.Field("addDollButton", &main_ui::addDollButton);
    type.Field("zoomButton", &main_ui::zoomButton);
    // When absent, WantedZoom falls back on gin::zoomLevel.
    type.Field("zoomSlider", &main_ui::zoomSlider);
    type.Field("resetButton", &main_ui::resetButton);
    // Affects just the drawing. Without it the hold is still timed and still resets.
    type.Field("resetProgressBar", &main_ui::resetProgressBar);
    // Shared by the reset and the record hold, which raise its pitch as they go on.
    type.Field("buttonHoldSound", &main_ui::buttonHoldSound);
    type.Field("recordBtn", &main_ui::recordBtn);
    // Without this bar UpdateRecording returns at once and neither the hold nor the length is
    // counted. With it, recordTimerText must be set too, as it is written without a test.
    type.Field("recordProgressBar", &main_ui::recordProgressBar);
    type.Field("recordTimerText", &main_ui::recordTimerText);
    type.Field("recordButton", &main_ui::recordButton);
    type.Field("recordButtonSprites", &main_ui::recordButtonSprites);
    type.Field("recordingEdge", &main_ui::recordingEdge);
    type.Field("permissionInfoPopup", &main_ui::permissionInfoPopup);
    type.Field("permissionDenialPopup", &main_ui::permissionDenialPopup);
    type.Field("chatButton", &main_ui::chatButton);
    type.Field("chatInput", &main_ui::chatInput);
    type.Field("playMultiBtn", &main_ui::playMultiBtn);
    type.Field("needsButton", &main_ui::needsButton);
    type.Field("friendsPassBtn", &main_ui::friendsPassBtn);
    type.Field("cheatButton", &main_ui::cheatButton);
    type.Field("heartCounter", &main_ui::heartCounter);
    type.Field("coinCounter", &main_ui::coinCounter);
    type.Field("exclamationMarkInv", &main_ui::exclamationMarkInv);

    type.Field("titlePanel", &main_ui::titlePanel);
    type.Field("inventoryPlace", &main_ui::inventoryPlace);
    type.Field("inventoryPrefab", &main_ui::inventoryPrefab);
    // Its absence changes UpdateButtons: the reset button then follows single play alone, and the
    // exit, day and night, and character buttons are left as they are.
    type.Field("storePanel", &main_ui::storePanel);
    type.Field("mission_menu_town", &main_ui::mission_menu_town);
    type.Field("cheatPanel", &main_ui::cheatPanel);
    type.Field("popupWatch", &main_ui::popupWatch);
    type.Field("popupWatchHearts", &main_ui::popupWatchHearts);
    type.Field("buildingUnlock", &main_ui::buildingUnlock);
    type.Field("needsPopup", &main_ui::needsPopup);
    type.Field("coinsearnPopup", &main_ui::coinsearnPopup);
    type.Field("collectText", &main_ui::collectText);
    type.Field("adLoadingScreen", &main_ui::adLoadingScreen);
    // A template that UpdateDailyGift creates as a child of the HUD, while needsPopupPres is
    // created beside the HUD, under its parent.
    type.Field("dailygift_popup", &main_ui::dailygift_popup);
    type.Field("needsPopupPres", &main_ui::needsPopupPres);
    type.Field("regPopupPrefab", &main_ui::regPopupPrefab);
}

void main_ui::DescribeTutorial(Type<main_ui>& type) {
    type.Field("popupWelcome", &main_ui::popupWelcome);
    type.Field("tutorialPanel", &main_ui::tutorialPanel);
    type.Field("tutorialCloseButton", &main_ui::tutorialCloseButton);
    type.Field("tutorialPanelText", &main_ui::tutorialPanelText);
    type.Field("tutorialHand", &main_ui::tutorialHand);
    type.Field("tutorialHandImage", &main_ui::tutorialHandImage);
    type.Field("tutorialHandText", &main_ui::tutorialHandText);
    // Fades along with the hand, up to half opacity, and takes touches unless the hint shows a
    // drag.
    type.Field("tutorialDark", &main_ui::tutorialDark);
    type.Field("tutorialMaskingCircle", &main_ui::tutorialMaskingCircle);
    type.Field("tutorialClouds", &main_ui::tutorialClouds);
    // Its presence, with the tutorial unfinished, is what the build mode code takes as a running
    // intro.
    type.Field("introObject", &main_ui::introObject);
    // The goal of a drag hint. PointAt supplies the start and ShowTutorialArrow takes the end from
    // here.
    type.Field("slideTarget", &main_ui::slideTarget);
    type.Field("skipButton", &main_ui::skipButton);
    type.Method("OnCloudClick", &main_ui::OnCloudClick);
    type.Method("onCloseWelcom", &main_ui::onCloseWelcom);
    type.Method("onCloseTutorial", &main_ui::onCloseTutorial);
    type.Method("onCloseTreehouseTutorial", &main_ui::onCloseTreehouseTutorial);
    type.Method("onSkipTutorial", &main_ui::onSkipTutorial);
}

void main_ui::DescribeHandlers(Type<main_ui>& type) {
    type.Method("LoadScene", &main_ui::LoadScene);
    type.Method("onExitPressed", &main_ui::onExitPressed);
    type.Method("onMainZoneClick", &main_ui::onMainZoneClick);
    type.Method("onHomeClick", &main_ui::onHomeClick);
    type.Method("DayNightSwitch", &main_ui::DayNightSwitch);
    type.Method("ResetHold", &main_ui::ResetHold);
    type.Method("OnRecordButtonHold", &main_ui::OnRecordButtonHold);
    type.Method("OnRecordButtonReleased", &main_ui::OnRecordButtonReleased);
    type.Method("PermissionInfoPopupCheck", &main_ui::PermissionInfoPopupCheck);
    type.Method("StartRecordingAfterDenial", &main_ui::StartRecordingAfterDenial);
    // Called by UpdateResetHold as well, when the hold is complete, so it can run before the
    // button is let go.
    type.Method("ResetRelease", &main_ui::ResetRelease);
    type.Method("onFeedBack", &main_ui::onFeedBack);
    type.Method("onDollMenuClick", &main_ui::onDollMenuClick);
    // OpenWardrobeFor uses this handler too, after setting targetDoll.
    type.Method("onInventoryClick", &main_ui::onInventoryClick);
    type.Method("onEmotionClick", &main_ui::onEmotionClick);
    type.Method("onDevMenuClick", &main_ui::onDevMenuClick);
    type.Method("ToggleSwitch", &main_ui::ToggleSwitch);
    type.Method("HeartCheat", &main_ui::HeartCheat);
    type.Method("coinEnable", &main_ui::coinEnable);
    type.Method("coindDisable", &main_ui::coindDisable);
    // Also the first step of SwitchBuildMode once its checks have passed, so a change here alters
    // how decorating starts.
    type.Method("ForceItemDropToGround", &main_ui::ForceItemDropToGround);
    type.Method("AdjustZoom", &main_ui::AdjustZoom);

    type.Method("CloseWatchPopup", &main_ui::CloseWatchPopup);
    type.Method("ShowWatchPopupHearts", &main_ui::ShowWatchPopupHearts);
    type.Method("CloseWatchPopupHearts", &main_ui::CloseWatchPopupHearts);
    type.Method("CloseBuildingUnlock", &main_ui::CloseBuildingUnlock);
    type.Method("ShowCoinsEarnPopup", &main_ui::ShowCoinsEarnPopup);
    type.Method("CloseCoinsEarnPopup", &main_ui::CloseCoinsEarnPopup);
    type.Method("ShowRegistrationReminder", &main_ui::ShowRegistrationReminder);
    type.Method("ExitRegistrationReminder", &main_ui::ExitRegistrationReminder);
    type.Method("ShowRegistrationPanel", &main_ui::ShowRegistrationPanel);
    type.Method("ShowNeedsPopup", &main_ui::ShowNeedsPopup);
    type.Method("CloseNeedsPopup", &main_ui::CloseNeedsPopup);
    type.Method("ClickHeartButton", &main_ui::ClickHeartButton);
    type.Method("onCollect", &main_ui::onCollect);
    type.Method("OnSharedPlayOpen", &main_ui::OnSharedPlayOpen);
    type.Method("OnSharedPlayClose", &main_ui::OnSharedPlayClose);
}

}  // namespace roam
