/*
 * Leads a new player through the town's tutorial step by step, with hints, locked controls and an
 * intro animation. UpdateTutorials starts the intro and then runs TutorialUpdate, which lets
 * tutorialDelay run out and shows the hint for the current TutorialState. CompleteTutorialState
 * moves on: it tidies up through LeaveStep, stores the next step and has AdjustHudToTutorialState
 * reveal the parts of the HUD that go with it. The order of the values in TutorialState matters,
 * since steps are compared with >= and advanced by adding one. onSkipTutorial jumps to FINISHED
 * from wherever the player is.
 */
#include "app/build_mode.h"
#include "app/hud.h"
#include "app/hud/shared.h"
#include "app/loading_screen.h"
#include "avatar/popup_backdrop.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "items/doll_menu.h"
#include "items/emotion_menu.h"
#include "items/item/item_state.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/scene/time.h"
#include "platform/ui/slider.h"
#include "player/follow_cam.h"
#include "player/hotspot.h"
#include "player/player_controller.h"
#include "progression/missions/town_mission_system.h"
#include "progression/needs/needs_manager.h"
#include "progression/needs/needs_object.h"

namespace roam {
using namespace hud;
using enum TutorialState;
namespace {

// The pauses before the next hint, in seconds. The longer ones leave time for a step of the town's intro.
constexpr float kUsualPause = 1;
constexpr float kLongPause = 1.5f;
constexpr float kOpeningPause = 2.5f;
constexpr float kCloudsPause = 7.75f;
constexpr float kFlightPause = 6;
constexpr float kClosingPause = 2;

// The intro animator's "step_index".
constexpr int kIntroClouds = 0;
constexpr int kIntroFlight = 2;
constexpr int kIntroDolls = 3;
constexpr int kIntroEnd = 4;

constexpr float kMiddleZoom = 0.5f;
constexpr float kDollDropHeight = 30;
constexpr int kTutorialNeedIndex = 6;
constexpr Vec2 kGardenSlotPlace{600, -250};
constexpr Vec2 kHeartFromCamera{0, -4};

/// Tops the day's hearts up to a gift's worth.
void GiveHearts(const std::string& source) {
    const auto hub = BackendHub::Instance();
    if (!hub) return;
    BackendUser& user = hub->user;
    // If a gift took 10 hearts and the day had 4, this would add 6. With 12 the difference is -2,
    // and the max turns it into 0 so that no hearts are taken away.
    user.AddHeart(source, std::max(0, user.GetHeartCountForGift() - user.daily_hearts), true, true);
}

void GiveTutorialNeed() {
    // Uses the first entry of the manager's list, which must therefore not be empty.
    if (const auto needs = NeedsManager::Instance()) needs->GenerateNeeds(needs->needs[0], 0);
}

void DropHiddenDolls(bool kidsOnly) {
    const auto menu = dollmenu::Instance();
    if (!menu) return;
    // Walks over a copy of the list, so that a drop which changes menu->dolls cannot upset the
    // loop.
    for (const auto& doll : std::vector(menu->dolls)) {
        if (!doll || !item_state::IsDollHidden(*doll)) continue;
        const std::string id = item_state::DollId(*doll);
        // At the HEARTMETER hint just the two kids come down. Skipping the tutorial passes false
        // and drops every doll that is still hidden.
        if (!kidsOnly || id == "kidbro" || id == "kidsis") item_state::DropDollFromHeight(*doll, kDollDropHeight);
    }
}

void ScheduleGarbageMission() {
    const auto catalogue = LocalItemData::Instance();
    if (!catalogue || !BackendHub::Instance()) return;
    catalogue->missionsData.garbageNext = gin::GetServerBasedLocalTime() + TownMissionSystem::GarbageWait();
    catalogue->SaveMissionsData();
}

void AllowScrolling(bool allowed) {
    if (const auto camera = FollowCam::Instance()) camera->bDisableScroll = !allowed;
}

// Falls back to the doll itself when it has no face to point at, and to null when there is no
// doll.
Ref<Object> FaceOf(Ref<Object> doll) {
    const auto emotions = doll ? doll->FindInChildren<dollhouse_emotions>() : nullptr;
    return emotions && emotions->dollface ? emotions->dollface->object : doll;
}

}  // namespace

void main_ui::UpdateTutorials() {
    MoveHand();
    if (isStartup) return;
    const auto room = NetworkRoomManager::Instance();
    // Starting the intro sets the state to CLOUD, so this condition fails on the following calls
    // and the intro begins once.
    if (room && room->isMainScene && room->localPlayer && !isTutorialVisible && !IsShown(popupWelcome) &&
        gin::GetTutorialState() == INIT) {
        StartMainIntro();
    }
    // A press anywhere finishes the HEARTMETER step. During other steps the call has no effect,
    // because CompleteTutorialState ignores a step that is not the current one.
    if (Input::PointerPressed()) CompleteTutorialState(HEARTMETER);
    TreehouseTutorialUpdate();
    TutorialUpdate();
}

void main_ui::StepIntro(int step, const char* trigger) {
    const auto intro = PartOf<Animator>(introObject);
    if (!intro) return;
    // The index goes in before the trigger, so that the animator already has the new step when the
    // trigger takes effect.
    intro->SetInt("step_index", step);
    intro->SetTrigger(trigger);
}

void main_ui::StartMainIntro() {
    // Needs a room manager, which UpdateTutorials has checked before calling.
    NetworkRoomManager::Instance()->ResetScene();
    LockControls(true);
    gin::SetTutorialState(CLOUD);
    if (zoomSlider) zoomSlider->SetValue(kMiddleZoom);
    isIntroPlaying = true;
    if (const auto hub = BackendHub::Instance()) {
        hub->Analytics_LogTutorialStart();
        // The hearts and gifts of the day start from nothing, so what the tutorial gives is
        // counted from zero.
        hub->user.daily_hearts = 0;
        hub->user.daily_hearts_gifted = 0;
        hub->user.daily_gift_received = 0;
        hub->user.last_heart_date.clear();
    }
    for (const char* flag : {"intro", "hide", "clouds"}) SetFlag(flag, true);
    StepIntro(kIntroClouds, "reset");
    tutorialDelay = kOpeningPause;
}

void main_ui::TutorialUpdate() {
    if (!CanShowHint()) return;
    // Counts down without passing zero: from 1, with frames of 0.4 seconds, it goes 0.6, 0.2, 0.
    // The hint is shown in the same call that reaches 0.
    tutorialDelay = MoveTowards(tutorialDelay, 0, Time::Delta());
    if (tutorialDelay > 0) return;
    const TutorialState step = gin::GetTutorialState();
    ShowHint(step);
    // Some steps decline to show their hint for now, as ZOOM does while the inventory is open.
    // They are tried again after one second instead of on every frame.
    if (!isTutorialVisible && step != INIT) tutorialDelay = kUsualPause;
}

void main_ui::ShowHint(TutorialState step) {
    switch (step) {
        case CLOUD: return ShowTutorialArrow({}, {.flipped = true, .circleOnly = false});
        case WELCOME: SetFlag("zoom_ext", true); return ShowWelcome();
        case ZOOM:
            if (!IsInventoryShown()) PointAt(zoomButton, {.term = "TUTORIAL_ZOOM", .flipped = true});
            return;
        case BUILDCLOSE:
            LockControls(true);
            return PointAt(BuildModePart(&BuildMode::CloseButton), {.term = "", .flipped = true});
        case HEARTMETER:
            // The hand asks for the one tap, on the hearts; a tick on the panel as well would ask for a second.
            DropHiddenDolls(true);
            PointAt(heartCounter, {});
            return ShowTutorial("TUTORIAL_HEARTS", true);
        case TUTORIALENDTEXT:
            if (IsInventoryShown()) return;
            ScheduleGarbageMission();
            AllowScrolling(true);
            return ShowTutorial("TUTORIAL_ENDTEXT");
        default:
            if (InTown()) ShowTownHint(step);
    }
}

void main_ui::ShowTownHint(TutorialState step) {
    switch (step) {
        case HOME:
            SetFlag("zoom_ext", false);
            zoomSlider->SetValue(kMiddleZoom);
            AllowScrolling(false);
            return ShowTutorial("TUTORIAL_HOME");
        case BUILDMODE:
            if (const auto player = PlayerControlMain::Local()) {
                // The point is taken from the camera's position, 4 units lower: a camera at (10,
                // 3) gives (10, -1).
                player->Activity(Camera::Main()->object->Position().XY() + kHeartFromCamera, true);
            }
            SetFlag("build", true);
            return PointAt(BuildModePart(&BuildMode::Button), {});
        case GARDENAREA: return PointAtSlot("town_bbq_area", kGardenSlotPlace);
        case BBQ: return PointAtPickerItem("bbq_area_01");
        case BBQOK: return PointAtAcceptButton();
        // The need is created along with the hint, so that it can be there by the time the player
        // reaches the doll; LeaveStep checks for it again.
        case DOLLMENU: GiveTutorialNeed(); return PointAt(characterButton, {.flipped = true});
        case DOLLNEED:
            // Control is handed back here because this step asks the player to drag.
            LockControls(false);
            return PointAt(FaceOf(targetDoll), {.term = "TUTORIAL_DRAGHERE", .flipped = true, .loopHand = true});
        default: return;
    }
}

void main_ui::CompleteTutorialState(TutorialState step) {
    // Callers may report a step without checking the state first: a report for any other step is
    // dropped.
    if (step != gin::GetTutorialState()) return;
    // Set before LeaveStep, which replaces it with a longer pause for some steps.
    tutorialDelay = kUsualPause;
    LeaveStep(step);
    HideHint();

    // Two steps jump over some that are no longer taught, and are reported by the step that they land on.
    const TutorialState reported = step == ZOOM ? HOME : step == HEARTMETER ? TUTORIALENDTEXT : step;
    // Completing ZOOM reports HOME and makes HOME the current step, and HEARTMETER does the same
    // with TUTORIALENDTEXT. Any other step, such as WELCOME, reports itself and moves to the value
    // that follows it in the enum.
    const TutorialState next = reported != step ? reported : static_cast<TutorialState>(static_cast<int>(step) + 1);
    Log::Debug("TUTORIAL COMPLETED: ", NameOf(reported));
    if (const auto hub = BackendHub::Instance()) hub->Analytics_LogTutorialCompleted(static_cast<int>(reported));
    gin::SetTutorialState(next);

    if (next == FINISHED) {
        GiveHearts("tutorial_heart");
        ShowBanner();
        LockControls(false);
        HoldAvatar(false);
    }
    AdjustHudToTutorialState();
}

void main_ui::LeaveStep(TutorialState step) {
    if (step == ZOOM) {
        SetFlag("zoom_ext", false);
    } else if (step == BUILDCLOSE) {
        LockControls(true);
        StepIntro(kIntroDolls);
        tutorialDelay = kLongPause;
    } else if (step == DOLLMENU) {
        const auto need = targetDoll ? targetDoll->FindInChildren<NeedsObject>() : nullptr;
        // The next step relies on the target doll having the tutorial's need, so it is generated
        // again if the doll has none or has a different one.
        if (!need || need->taskIndex != kTutorialNeedIndex) GiveTutorialNeed();
    } else if (step == DOLLNEED) {
        if (const auto menu = dollmenu::Instance(); menu && menu->isOpened) menu->Toggle(true);
        tutorialDelay = kLongPause;
    } else if (step == HEARTMETER) {
        LockControls(true);
        StepIntro(kIntroEnd);
        tutorialDelay = kClosingPause;
    }
}

void main_ui::AdjustHudToTutorialState() {
    const TutorialState step = gin::GetTutorialState();
    // Flags are switched on here and never off. Because the test is >=, a HUD that starts midway
    // gets the parts from earlier steps too, not just those of the step it is on.
    static constexpr std::pair<const char*, TutorialState> kFirstShownAt[] = {
        {"zoom", ZOOM},    {"hearts", COLLECTEDHEART}, {"coins", COLLECTEDHEART},
        {"exit", HEART_A}, {"inventory", INVENTORY},   {"build", GARDENAREA}};
    for (const auto& [flag, first] : kFirstShownAt) {
        if (step >= first) SetFlag(flag, true);
    }

    if (step == HOME && introObject) {
        // The reset comes first, so that the flight plays from its beginning whatever the intro
        // was doing before.
        StepIntro(kIntroFlight, "reset");
        StepIntro(kIntroFlight);
        isIntroPlaying = true;
        LockControls(true);
        tutorialDelay = kFlightPause;
    }
    if (step == BUILDMODE && introObject) {
        // AdjustZoom is given the change, not the target: with the slider at 0.75 that is 0.5 -
        // 0.75 = -0.25.
        if (zoomSlider->Value() != kMiddleZoom) AdjustZoom(kMiddleZoom - zoomSlider->Value());
        introObject->Find<Animator>()->SetTrigger("step");
    }
    if (step >= TUTORIALENDTEXT) Show(skipButton, false);
    if (step >= FINISHED) isIntroPlaying = false;
}

void main_ui::OnCloudClick() {
    // onSkipTutorial calls this at any step, so outside CLOUD it must do nothing.
    if (!loadingscreen::IsSceneReady() || gin::GetTutorialState() != CLOUD) return;
    SetFlag("clouds", false);
    AudioSystem::PlaySound(SoundEffect::UI_CLOUDS);
    StepIntro(kIntroClouds);
    CompleteTutorialState(CLOUD);
    // Comes after CompleteTutorialState, which would otherwise put the usual pause of 1 second
    // over this longer one.
    tutorialDelay = kCloudsPause;
}

void main_ui::ShowWelcome() {
    if (!popupWelcome) return;
    isTutorialVisible = true;
    AudioSystem::PlaySound(SoundEffect::UI_DIALOGUEPOPUP);
    DimOutdoors(true);
    SetFlag("intro", false);
    SetFlag("hide", true);
    HoldAvatar(true);
    // Making the player's own position the target ends a walk already under way, so the avatar
    // stays put behind the popup.
    if (const auto player = PlayerControlMain::Local()) player->targetPosition = player->object->Position();
    popupWelcome->SetActive(true);
}

void main_ui::onCloseWelcom() {
    isTutorialVisible = false;
    tutorialDelay = kUsualPause;
    Show(popupWelcome, false);
    CompleteTutorialState(WELCOME);
    DimOutdoors(false);
    SetFlag("hide", false);
    HoldAvatar(false);
}

void main_ui::onCloseTutorial() {
    // Closing a hint completes whatever step is current. Once the tutorial is finished, or while
    // tutorialDisabledClose is set, it just plays the sound.
    if (!gin::IsTutorialFinished() && !tutorialDisabledClose) CompleteTutorialState(gin::GetTutorialState());
    AudioSystem::PlaySound(SoundEffect::UI_TUTORIAL_CLOSE);
}

void main_ui::onSkipTutorial() {
    if (const auto hub = BackendHub::Instance())
        hub->Analytics_LogTutorialSkipped(static_cast<int>(gin::GetTutorialState()));
    // What is on screen is first closed in the usual way. Each of these calls may move the state
    // on, so the lines below read it afresh; whatever step they end on is then overridden by
    // FINISHED.
    OnCloudClick();
    if (gin::GetTutorialState() == WELCOME) onCloseWelcom();
    if (isTutorialVisible) onCloseTutorial();

    HideHint();
    for (const char* flag : {"clouds", "hide"}) SetFlag(flag, false);
    LockControls(false);
    AllowScrolling(true);
    Show(introObject, false);
    gin::SetTutorialState(FINISHED);
    GiveHearts("skiptutorial");
    DropHiddenDolls(false);
    // Needs FINISHED to be stored already, since it reads the state to decide which parts of the
    // HUD to show and to hide the skip button.
    AdjustHudToTutorialState();
    ShowBanner();
}

}  // namespace roam
