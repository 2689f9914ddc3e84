/*
 * Readies the HUD when a scene starts and, on the title, leads from the play button into the first
 * scene. Start sets the animator's flags and hides the parts that belong to other scenes.
 * RunStartUp is a state machine that moves at most one state per call, so it has to be called
 * repeatedly: it asks for the profile, waits for the title animation and the data, and then loads
 * the scene that PrepareFirstScene picks.
 */
#include "app/hud.h"
#include "app/hud/shared.h"
#include "app/loading_screen.h"
#include "app/title.h"
#include "avatar/panels/wardrobe_panel.h"
#include "backend/backend_hub.h"
#include "backend/server_message_panel.h"
#include "core/build_settings.h"
#include "core/catalogue/catalogue.h"
#include "core/scene_names.h"
#include "core/shared_room.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/ui/slider.h"

namespace roam {
using namespace hud;
namespace {

constexpr float kFirstBackKeyDelay = 5;

void BeginPlay() {
    // Cleared even when there is no hub, so that Start applies the first back key delay no more.
    gin::firstStartup = false;
    const auto hub = BackendHub::Instance();
    if (!hub) return;
    hub->SetPlayButtonPressed();
    hub->Analytics_LogPlayButtonPressed();
    hub->LoadProgression();
}

/// Once for each install: whoever played before there was a calendar has its whole first week.
void MigrateDailyReward() {
    constexpr char kDoneKey[] = "phase2DailyRewardSync";
    constexpr int kFirstWeek = 7;
    if (const auto hub = BackendHub::Instance(); hub && Preferences::GetInt(kDoneKey) == 0) {
        // Overwrites the stored count: a player who has visited "dollhouse_home" gets 7, anyone
        // else 0.
        hub->user.daily_gift_received = gin::IsLocationVisited("dollhouse_home") ? kFirstWeek : 0;
        Log::Debug("Daily Reward synced");
    }
    Preferences::SetInt(kDoneKey, 1);
    Preferences::Flush();
}

void RestartUnfinishedTutorials() {
    // INIT is the state that UpdateTutorials waits for, so an interrupted tutorial is played again
    // from its intro instead of resuming midway.
    if (!gin::IsTutorialFinished()) gin::SetTutorialState(TutorialState::INIT);
    if (gin::GetTreehouseTutorialState() != TreehouseTutorialState::FINISHED) {
        gin::SetTreehouseTutorialState(TreehouseTutorialState::WELCOME);
    }
}

/// Sets going the shared room that the player chose on the title, if any, and gives the scene to start in.
std::string PrepareFirstScene() {
    SharedRoom* const net = SharedRoom::Current();
    if (!net) return kTownScene;
    if (net->bCreate) {
        gin::SetTreehouseTutorialState(TreehouseTutorialState::MULTI);
        net->sceneNameMain = kTownScene;
        net->SetMultiState(SharedRoom::MultiStates::MAINCREATE, 0);
    }
    // The name is the host's, and a refused load would strand the player on the finished title.
    const std::string scene = net->sceneNameMain;
    // The town is the fallback when the player is not joining a room, when the named scene is
    // already active, or when the loading screen does not know the name.
    if (!net->bMainJoin || scene == Scenes::ActiveName() || !loadingscreen::IsDestination(scene)) return kTownScene;
    gin::SetTreehouseTutorialState(TreehouseTutorialState::MULTI);
    gin::mainSceneName = kTownScene;
    net->SetMultiState(SharedRoom::MultiStates::SCENECHANGE, 0);
    return scene;
}

}  // namespace

// The HUD's flags live in the animator on its own object, not in fields, so Flag reads back what
// was set here. Without an animator a write is lost and a read gives false.
void main_ui::SetFlag(std::string_view name, bool value) {
    if (const auto animator = object->Find<Animator>()) animator->SetBool(name, value);
}

bool main_ui::Flag(std::string_view name) const {
    const auto animator = object->Find<Animator>();
    return animator && animator->GetBool(name);
}

void main_ui::Start() {
    if (isStartup && gin::firstStartup) backButtonCooldown = kFirstBackKeyDelay;
    if (!isStartup) RestoreNight();
    // The watch popup becomes a sibling of the HUD, so it no longer moves or hides along with the
    // HUD's object.
    if (popupWatch) popupWatch->SetParent(object->Parent(), Keep::LocalPose);
    Show(cheatButton, globalconfig::allowcheats);
    HidePartsOfOtherScenes();
    if (const auto wardrobe = Scenes::Find<inventory_uiext>()) inventoryextPanel = wardrobe->object;
    serverMessages = object->FindInChildren<servermessagepanel>();
    if (zoomSlider) zoomSlider->SetValue(gin::zoomLevel);
    if (!isStartup) AdjustHudToTutorialState();
    if (isMinigame) SetFlag("hide", true);
    SetFlag("toggleEnabled", Scenes::ActiveName() != kTitleScene);
    SetFlag("multi", Scenes::ActiveName() != kTitleScene);
    SetFlag("missions_corner", true);
    bNeedsShow = Preferences::GetInt("needs") != 0;
}

void main_ui::RestoreNight() {
    // In town, a difference between the field gin::isNight and the call gin::IsNight() goes
    // through DayNightSwitch. Otherwise just the switch's animator, if there is one, is brought
    // into line with the field.
    if (gin::isNight != gin::IsNight() && InTown()) {
        DayNightSwitch(false);
    } else if (dayNightSwitchAnimator) {
        dayNightSwitchAnimator->SetBool("isNight", gin::isNight);
    }
}

void main_ui::HidePartsOfOtherScenes() {
    // One list applies at a time. A dollhouse HUD replaces this first choice according to where it
    // is, and being outdoors is tested before the treehouse.
    const auto* parts = isStartup ? &thingsToHideInStartup : &thingsToHideInMainZone;
    if (isDollHouse) {
        const bool outdoors = NetworkRoomManager::IsOutdoors();
        SetFlag("outside", outdoors);
        parts = outdoors ? &thingsToHideInOutside : InTreehouse() ? &thingsToHideInTreehouse : &thingsToHideInDollhouse;
    }
    for (const auto& part : *parts) Show(part, false);
}

void main_ui::RunStartUp() {
    const auto loading = loadingscreen::Instance();
    const auto hub = BackendHub::Instance();
    // Without a hub there is no profile to wait for, so it counts as loaded; otherwise the title
    // would never get past WaitingForDB.
    const bool profileLoaded = !hub || hub->IsLoadingFinished();
    switch (state) {
        case TitleState::WaitForPlay:
            BeginPlay();
            state = TitleState::SyncDailyReward;
            break;
        case TitleState::SyncDailyReward:
            MigrateDailyReward();
            state = TitleState::WaitForTitleAnim;
            break;
        case TitleState::WaitForTitleAnim:
            // Leaves the state as it is, so the next call looks again.
            if (!titlePanel->Find<title_ui>()->IsFinished()) break;
            // The loading screen is called in early only if the profile is late. In that case
            // WaitingForDB needs both the completed fade and the profile before it lets go; a
            // profile that is already there skips that wait.
            if (!profileLoaded) loading->LoadBackendProfile();
            state = profileLoaded ? TitleState::ProfileLoaded : TitleState::WaitingForDB;
            break;
        case TitleState::WaitingForDB:
            if (loading->IsFadeinCompleted() && profileLoaded) state = TitleState::ProfileLoaded;
            break;
        case TitleState::ProfileLoaded: state = TitleState::SyncStartingItems; break;
        case TitleState::SyncStartingItems:
            // Set before the work below, so that a further call cannot start the load a second
            // time.
            state = TitleState::Finished;
            if (const auto catalogue = LocalItemData::Instance(); catalogue && hub) catalogue->SyncStartingItems();
            // Has to run before PrepareFirstScene, which may set the treehouse tutorial to MULTI.
            // The other way round, that unfinished state would be put back to WELCOME.
            RestartUnfinishedTutorials();
            loading->Load(PrepareFirstScene());
            break;
        case TitleState::Finished: break;
    }
}

}  // namespace roam
