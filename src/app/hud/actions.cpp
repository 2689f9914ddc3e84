/*
 * Answers the HUD's buttons: going to another scene, switching day and night, resetting the room,
 * and opening the doll menu and the wardrobe. Handlers first check what may block them, such as
 * the tutorial's step, free play or the other player's say, and scene changes then go through
 * `GoTo`, which saves before it loads. Resetting by hold is split in two: `ResetHold` starts
 * `resetTimer`, and `ResetRelease` clears it and keeps the ring's fill for the afterglow.
 */
#include "app/cheat_panel.h"
#include "app/hud.h"
#include "app/hud/shared.h"
#include "app/loading_screen.h"
#include "app/parental_gate.h"
#include "app/scene_exit.h"
#include "avatar/panels/wardrobe_panel.h"
#include "core/audio/audio_system.h"
#include "core/scene_config.h"
#include "core/scene_names.h"
#include "core/scene_state.h"
#include "core/shared_room.h"
#include "items/doll_menu.h"
#include "items/room_manager.h"
#include "menus/yard/yard_editor.h"
#include "platform/animation/animator.h"
#include "platform/device/device.h"
#include "platform/lists.h"
#include "platform/render/camera.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/scenes.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "player/player_controller.h"

namespace roam {
using namespace hud;
namespace {

// In `IsSdkRecord` levels 1 to 23 are refused and 24 is the first to pass; 0 passes by a test of
// its own.
constexpr int kNewestLevelWithoutRecording = 23;
constexpr int kDefaultDollIndex = 4;
constexpr float kDollMenuZoom = 0.2f;
constexpr float kHoldBegun = 0.01f;  ///< A hold runs while its timer is above 0.
constexpr float kResetAfterglowSeconds = 0.6f;

// Saving comes before the load is asked for, while the scene being left is still there to be
// saved. A loading screen must exist.
void GoTo(const std::string& scene) {
    SaveBeforeLeaving(scene);
    loadingscreen::Instance()->Load(scene);
}

// In the treehouse free play is enough; elsewhere the loading screen must also report the scene as
// ready.
bool AreMenusOpenToPlayer() { return gin::IsFreePlay() && (InTreehouse() || loadingscreen::IsSceneReady()); }

}  // namespace

void main_ui::LoadScene(const std::string& scenename) {
    RememberAsMainScene(scenename);
    // Read before `GoTo`, while the scene being left is still the active one.
    gin::parentSceneName = Scenes::ActiveName();
    GoTo(scenename);
}

void main_ui::onExitPressed(bool bMultiChange) {
    const TutorialState step = gin::GetTutorialState();
    // The steps are compared by their order: up to and including HEARTMETER the exit does nothing,
    // except at EXITSTORE, the step that this press completes below.
    if ((step <= TutorialState::HEARTMETER && step != TutorialState::EXITSTORE) || loadingscreen::IsBusy()) return;
    if (NetworkRoomManager::IsOutdoors()) return GoTo(kTitleScene);
    const std::string outside = gin::mainSceneName.empty() ? kTownScene : gin::mainSceneName;
    // When the other player has to be asked, the press ends here and the tutorial step stays open.
    // A call with `bMultiChange` true skips the question and goes on to leave.
    if (!bMultiChange && AskOtherPlayer(outside, "leave", 0)) return;

    CompleteTutorialState(TutorialState::EXITSTORE);
    GoTo(outside);
    gin::bPostOfficePackageOpened = false;
}

void main_ui::onMainZoneClick() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    if (const auto yard = home_ui::Instance()) yard->Save();
    GoTo(gin::mainSceneName.empty() ? kTownScene : gin::mainSceneName);
    object->SetActive(false);
}

void main_ui::onHomeClick() {
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    // In the player's own house this button leads out to the main scene; anywhere else it leads to
    // the treehouse.
    if (isMyHouse) return onMainZoneClick();
    gin::multiAutoCreate = false;
    gin::multiAutoJoin = false;
    // The automatic creating and joining and the shared minigame are cleared before the load, so
    // that they are not carried over into the treehouse.
    if (SharedRoom* const net = SharedRoom::Current()) net->InitMinigame(eNetworkMinigameType::Single, "");
    GoTo(kTreehouseScene);
}

void main_ui::DayNightSwitch(bool fromButton) {
    const auto tint = SceneConfig::Instance();
    // A press while the tint is still changing is dropped, so the new state is always the opposite
    // of a settled one.
    if (!tint || tint->bTinting) return;
    const bool night = !tint->useTinting;
    LogEvent(night ? "switch_night" : "switch_day");
    if (dayNightSwitchAnimator) dayNightSwitchAnimator->SetBool("isNight", night);
    tint->useTinting = night;
    tint->speed = SceneConfig::kSlowFade;
    gin::isNight = night;
    gin::SaveNightState();
    // Everything above applies to both kinds of call. Only a press of the button makes a sound and
    // is sent to the others, so a switch applied with false is not sent round again.
    if (!fromButton) return;

    AudioSystem::PlaySound(night ? SoundEffect::UI_SWITCH_NIGHT : SoundEffect::UI_SWITCH_DAY);
    if (SharedRoom* const net = SharedRoom::Current(); net && net->HubView() && !SceneState::IsSinglePlay()) {
        net->HubView()->Call(To::Others, "DayNightSwitchRPC", night);
    }
}

int main_ui::getSDKInt() { return Device::PlatformLevel(); }

// A desktop (level 0) records through the libraries that the game is built with.
bool main_ui::IsSdkRecord() { return getSDKInt() == 0 || getSDKInt() > kNewestLevelWithoutRecording; }

void main_ui::ResetHold() {
    if (!gin::IsFreePlay() || (InTreehouse() && !SceneState::IsSinglePlay()) || resetTimer != 0) return;
    // Starting just above 0 marks the hold as begun at once, and the check for a timer other than
    // 0 then ignores further presses until it is cleared.
    resetTimer = kHoldBegun;
    NudgeResetButton();
}

void main_ui::NudgeResetButton() {
    if (resetButton) resetButton->Parent()->Find<Animator>()->SetTrigger("click");
}

void main_ui::ResetRelease() {
    // Only a running hold leaves an afterglow. A release after the timer is back at 0 keeps the
    // earlier `resetReached` as it was.
    if (resetTimer > 0 && resetProgressBar) {
        resetReached = resetProgressBar->FillAmount();
        resetAfterglow = kResetAfterglowSeconds;
    }
    resetTimer = 0;
    holdSoundDelay = 0;
}

void main_ui::onReset() {
    SetFlag("toggle", false);
    AudioSystem::PlaySound(SoundEffect::UI_BUILDING_NOT_AVAILABLE);
    if (const auto room = NetworkRoomManager::Instance()) room->ResetScene();
}

void main_ui::onFeedBack() {
    // Inside a doll house the same button resets the room at once, without the sound of `onReset`;
    // elsewhere feedback goes through the parental gate.
    if (isDollHouse && !NetworkRoomManager::IsOutdoors()) return NetworkRoomManager::Instance()->ResetScene();
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    parentalgate::Ask(parentalgate::FEEDBACK);
}

void main_ui::onDollMenuClick() {
    // During the tutorial's doll menu step the menu may open without free play; otherwise the step
    // could ask for a tap that does nothing.
    const bool beingTaught =
        !InTreehouse() && loadingscreen::IsSceneReady() && gin::GetTutorialState() == TutorialState::DOLLMENU;
    const auto menu = dollmenu::Instance();
    if (!menu || !(beingTaught || AreMenusOpenToPlayer())) return;
    menu->Toggle();
    CompleteTutorialState(TutorialState::DOLLMENU);
    // `isOpened` is read after the toggle, so the zoom changes on opening and is left alone on
    // closing.
    if (menu->isOpened && zoomSlider) zoomSlider->SetValue(kDollMenuZoom);
}

void main_ui::InitAfterLoad() {
    // The wardrobe is made once and kept hidden; later calls find it and return, as does a HUD
    // that has no prefab for it.
    if (inventoryextPanel || !inventoryPrefab) return;
    inventoryextPanel = Instantiate(inventoryPrefab, {.parent = inventoryPlace});
    inventoryextPanel->SetActive(false);
}

Ref<inventory_uiext> main_ui::Wardrobe() const { return PartOf<inventory_uiext>(inventoryextPanel); }

bool main_ui::IsInventoryShown() const { return Wardrobe() && Wardrobe()->isOpen; }

void main_ui::onInventoryClick() {
    if (!AreMenusOpenToPlayer() || !Wardrobe()) return;
    CloseDollMenu();
    SetFlag("toggle", false);

    const auto menu = dollmenu::Instance();
    // A doll already chosen is kept. Otherwise a menu of five or more dolls gives the one at index
    // 4, and a shorter one gives the first.
    if (!targetDoll && isDollHouse && SceneState::IsSinglePlay() && menu && !menu->dolls.empty()) {
        targetDoll = menu->dolls[HasIndex(menu->dolls, kDefaultDollIndex) ? kDefaultDollIndex : 0];
    }
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    // `InitAfterLoad` left the panel inactive, so the canvas and the panel are switched on before
    // the wardrobe is told to open.
    inventoryextPanel->FindInParents<Canvas>()->SetEnabled(true);
    inventoryextPanel->SetActive(true);
    Wardrobe()->onOpen({}, false);
}

void main_ui::onEmotionClick() {
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    if (const auto player = PlayerControlMain::Local()) player->CycleEmotion();
}

void main_ui::onDevMenuClick() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    if (const auto panel = PartOf<cheatpanel>(cheatPanel)) panel->OpenDialog();
}

void main_ui::ToggleSwitch() {
    const bool open = !Flag("toggle");
    if (open) AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    SetFlag("toggle", open);
    SetFlag("zoom_ext", false);
}

void main_ui::HeartCheat() {
    if (const auto player = PlayerControlMain::Local()) player->Activity(Camera::Main()->object->Position().XY(), true);
}

void main_ui::SetDollButtonInMulti(bool isMine) {
    // In single play the button is left as it is, whatever `isMine` says.
    if (!SceneState::IsSinglePlay()) Show(addDollButton, isMine);
}

}  // namespace roam
