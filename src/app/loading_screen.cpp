/*
 * Carries the game from one scene to the next behind a cover. Load notes the target and raises the
 * cover; the animation event StartLoad then loads the scene "empty", and Update follows that load,
 * starts the target's and waits for it to settle before Finish lowers the cover. When the cover is
 * already held up, Load starts the pass through "empty" at once. The flags waiting, done and
 * reconnectOnly tell Update and StartLoad which of these paths is under way, so each entry point
 * has to set them before the fade begins.
 */
#include "app/loading_screen.h"

#include "app/hud.h"
#include "app/scene_exit.h"
#include "backend/ad_system.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/inventory_store.h"
#include "core/scene_names.h"
#include "core/scene_state.h"
#include "core/scene_traits.h"
#include "core/shared_room.h"
#include "items/decoration_slot.h"
#include "items/doll_menu.h"
#include "items/room_manager.h"
#include "items/streamed_content.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/device/device.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/graphics.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "player/player_controller.h"
#include "player/price_tag.h"
#include "progression/mission_system.h"

namespace roam {
namespace {

constexpr char kPassThroughScene[] = "empty";
constexpr char kOldTownName[] = "test_03";
constexpr char kDefaultDoll[] = "teensis";
constexpr float kSettleSeconds = 0.5f;
constexpr float kLongestPainting = 2;  ///< Seconds.
constexpr float kCoveringAlpha = 0.99f;

bool AcceptDestination(const std::string& name) {
    if (loadingscreen::IsDestination(name)) return true;
    Log::Warn("There is no scene \"", name, "\" to go to");
    return false;
}

// Polled by Settle while the cover is still up. A scene without a room has nothing to wait for;
// otherwise one item that is still loading is enough to hold the cover.
bool IsSceneSettled() {
    const auto room = NetworkRoomManager::Instance();
    if (!room) return true;
    for (const auto& content : room->dynamicContents) {
        if (content && content->IsLoading()) return false;
    }
    for (const auto& slot : room->reddots) {
        if (slot && slot->IsLoading()) return false;
    }
    const auto menu = dollmenu::Instance();
    // Dolls count only in the dollhouse; elsewhere the menu may go on loading behind the game.
    if (room->isDollhouse && menu && menu->RemainingDollsToLoad() > 0) return false;
    // In a shared room the local player's object must exist too, as the steps after the load may
    // need it.
    return room->bSinglePlayer || room->localPlayer;
}

void ChooseMusic(const std::string& scene) {
    switch (SceneTraits::Of(scene).music) {
        case SceneTraits::Music::Title: return AudioSystem::PlayMusic(Music::MAIN_MENU);
        case SceneTraits::Music::None: return AudioSystem::StopMusic();
        // The scene looks after its music itself, so what is playing is left alone.
        case SceneTraits::Music::Own: return;
    }
}

// Applies only when the shared room is in the middle of a scene change. The treehouse tutorial is
// put in MULTI, a state in which it shows no hints, before the wait popup opens.
void AwaitOtherPlayer() {
    SharedRoom* const net = SharedRoom::Current();
    if (!net || net->roomName.empty() || net->multiState != SharedRoom::MultiStates::SCENECHANGE) return;
    gin::SetTreehouseTutorialState(TreehouseTutorialState::MULTI);
    net->OpenWaitPopup();
}

void ReportLocation(const std::string& scene) {
    const auto catalogue = LocalItemData::Instance();
    const auto missions = MissionSystem::Instance();
    if (!catalogue || !missions) return;
    if (const std::string location = catalogue->TownItemIDForScene(scene); !location.empty()) {
        missions->EnterLocation(location);
    }
}

// Unlocks the entrances of the buildings the player owns. Content without a catalogue entry, of
// another type or not in the inventory keeps its lock and its price tag.
void UnlockOwnedBuildings(const NetworkRoomManager& room) {
    const auto catalogue = LocalItemData::Instance();
    const auto inventory = InventoryStore::Instance();
    if (!catalogue || !inventory) return;
    for (const auto& content : room.dynamicContents) {
        const ItemDescriptor* item = content ? catalogue->GetItemDescriptor(content->targetSceneName) : nullptr;
        if (!item || item->type != "building" || !inventory->HaveItem(item->itemID)) continue;
        content->buildingLocked = false;
        if (const auto tag = content->object->FindInChildren<PriceTagManager>()) tag->HideTag();
    }
}

// Runs at the end of each completed load and after a reconnect. The default doll is filled in
// first, so that the HUD and the player do not start with an empty name.
void RunAfterLoadSteps(const std::string& scene) {
    if (gin::currentDoll.empty()) gin::currentDoll = kDefaultDoll;
    const auto room = NetworkRoomManager::Instance();
    if (room && room->isDollhouse) {
        if (const auto hud = main_ui::Instance()) hud->InitAfterLoad();
        if (const auto player = PlayerControlMain::Local()) player->InitAfterLoad();
    }
    AwaitOtherPlayer();
    ReportLocation(scene);
    if (room && room->isOutside) UnlockOwnedBuildings(*room);
}

}  // namespace

ROAM_COMPONENT(loadingscreen);

void loadingscreen::Describe(Type<loadingscreen>& type) {
    type.Field("barObject", &loadingscreen::barObject).Required();
    type.Field("bgObject", &loadingscreen::bgObject).Required();
    type.Field("factText", &loadingscreen::factText).Required();
    type.Field("loadingText", &loadingscreen::loadingText).Required();
    type.Field("funFactSound", &loadingscreen::funFactSound);
    type.Field("isLoading", &loadingscreen::isLoading).InspectOnly();
    type.Field("isFullyLoaded", &loadingscreen::isFullyLoaded).InspectOnly();
    type.Field("sceneToLoad", &loadingscreen::sceneToLoad).InspectOnly();
    type.Method("StartLoad", &loadingscreen::StartLoad);
    type.Method("PlayFunFactSound", &loadingscreen::PlayFunFactSound);
}

// Refuses the pass-through scene and "splash" even if they are in the scene list. The old town
// name is accepted without being looked up, because Load turns it into the town scene.
bool loadingscreen::IsDestination(const std::string& name) {
    if (name == kPassThroughScene || name == "splash") return false;
    return name == kOldTownName || Includes(Scenes::AllNames(), name);
}

void loadingscreen::Wake() {
    Singleton::Wake();
    if (IsDuplicate()) {
        // The parent is the whole cover, so a second copy goes with its canvas and not just with
        // this component.
        object->Parent()->Destroy();
        return;
    }
    BecomeCurrent(*this);
}

void loadingscreen::Start() { object->Parent()->KeepAcrossScenes(); }

// Both halves are needed: isLoading is already false while the cover fades out, and the alpha is
// still 0 in the first moment of a fade in.
bool loadingscreen::IsLoadingScreenDisappeared() const { return !isLoading && bgObject->color.a <= 0; }

// The level is compared with 0.99 and not 1, so a fade that stops just short of full still counts
// as covering.
bool loadingscreen::IsFadeinCompleted() const { return bgObject->color.a >= kCoveringAlpha; }

void loadingscreen::PrepareCover(float progress) {
    // This check has to come before isLoading is set below, which would make it false. A cover
    // that is still visible keeps its fact, so the text does not change while it is being read.
    if (IsLoadingScreenDisappeared()) factText->SetTerm(LocalItemData::GetRandomFact());
    loadingText->SetTerm("GUI_LOADING");
    barObject->SetFillAmount(progress);
    isLoading = true;
    // Clearing done and the timer stops the settling of an earlier load, which could otherwise
    // lower the cover over the new one.
    done = false;
    doneTimer = 0;
    reconnectOnly = false;
}

void loadingscreen::FadeIn() {
    const auto animator = object->Find<Animator>();
    // A "loadfinished" left pending from the last fade would send the cover down again.
    animator->ResetTrigger("loadfinished");
    animator->SetTrigger("load");
    // The scene that is left stands still under the rising cover, and is drawn once instead of in every frame of it.
    Graphics::HoldBehind(object->Parent()->Find<Canvas>());
}

// Undoes FadeIn: the scene is drawn live again before the cover starts to go, so that no still
// picture shows through it.
void loadingscreen::FadeOut() {
    Graphics::HoldBehind(nullptr);
    object->Find<Animator>()->SetTrigger("loadfinished");
    waiting = false;
    isLoading = false;
}

void loadingscreen::Load(const std::string& sceneName) {
    // A refused name returns before anything is touched, and the present scene goes on.
    if (!AcceptDestination(sceneName)) return;
    const std::string target = sceneName == kOldTownName ? kTownScene : sceneName;
    Log::Info("LOAD: ", target);
    // The scene is read while the cover rises, so that its load has only to build it.
    Scenes::ReadAhead(target);
    PrepareCover(0);
    isFullyLoaded = false;
    // Has to come before any scene is loaded, since it reads the active scene and saves from it.
    LeaveScene(target);

    // A load that is still under way is overtaken by this one.
    loadingOperation.reset();
    // With waiting set the cover is up or rising already, and no new fade would bring the
    // StartLoad event, so the pass through "empty" begins here. Otherwise it stays null until that
    // event.
    loadingOperationEmpty = waiting ? Scenes::Load(kPassThroughScene) : nullptr;
    if (!waiting) FadeIn();

    if (const auto ads = AdSystem::Instance()) ads->HideBanner();
    if (const auto hub = BackendHub::Instance()) hub->StartLoadLocation(target);
}

void loadingscreen::LeaveScene(const std::string& target) {
    const auto room = NetworkRoomManager::Instance();
    SharedRoom* const net = SharedRoom::Current();
    if (net && (!SceneState::IsSinglePlay() || net->IsEnteringRoom()))
        net->LeaveRoom(target == kTitleScene, target != kTitleScene);
    if (room && room->isMainScene) gin::SaveMainScenePosition();
    if (const auto catalogue = LocalItemData::Instance()) catalogue->SaveMailSystem();
    // Recorded while the old scene is still the active one; after the load this would name the new
    // scene.
    gin::prevSceneName = net && net->bMainJoin ? kTownScene : Scenes::ActiveName();
    sceneToLoad = target;
    // Whatever the scene, a doll left out in it would end with it.
    if (const auto menu = dollmenu::Instance(); menu && room) menu->ReturnStranglerDolls();
}

void loadingscreen::ActionIconSceneLoad(bool bMultiChange, const std::string& sceneNameToLoad, int useStartPos) {
    if (!AcceptDestination(sceneNameToLoad)) return;
    // When the other player is asked, nothing is saved or changed here, and this call loads
    // nothing.
    if (!bMultiChange && AskOtherPlayer(sceneNameToLoad, "actionIcon", useStartPos)) return;

    SaveBeforeLeaving(sceneNameToLoad);
    gin::useStartPos = useStartPos;
    gin::multiAutoCreate = false;
    gin::multiAutoJoin = false;
    // Like the save above, this must precede Load, while the scene being left is still active.
    gin::parentSceneName = Scenes::ActiveName();
    if (const auto hud = main_ui::Instance()) hud->CompleteTutorialState(TutorialState::ENTERSTORE);
    Load(sceneNameToLoad);
}

// Raises the cover with no scene to load. StartLoad ignores its event because waiting is set, so
// the cover stays until Load or BackendProfileLoaded.
void loadingscreen::LoadBackendProfile() {
    PrepareCover(0);
    waiting = true;
    FadeIn();
}

void loadingscreen::BackendProfileLoaded() { FadeOut(); }

void loadingscreen::LoadReconnectOnly() {
    // A cover that is settling or held is left to end by its own path.
    if (done || waiting) return;
    Log::Debug("LOAD RECONNECT ONLY");
    // The bar starts full, as no scene is going to be loaded.
    PrepareCover(1);
    waiting = true;
    reconnectOnly = true;
    FadeIn();
}

// Called by the fade-in animation. A reconnect has nothing to load and goes straight to settling.
// Otherwise the checks keep the event from starting a load under a held cover, or a second one
// beside a load that is running.
void loadingscreen::StartLoad() {
    Log::Debug("LOAD START: ", sceneToLoad);
    if (reconnectOnly) {
        done = true;
    } else if (isLoading && !waiting && !IsOperationInProgress()) {
        loadingOperationEmpty = Scenes::Load(kPassThroughScene);
    }
}

void loadingscreen::PlayFunFactSound() { AudioSystem::PlayExternalSound(funFactSound); }

void loadingscreen::Update() {
    // Following comes before settling, so a load that ends in this frame begins to settle in the
    // same frame.
    FollowLoad();
    if (done) Settle();
    DuckMusic();
    // The target is empty until the first Load, so this text belongs to the wait for the profile
    // at startup.
    if (const auto hub = BackendHub::Instance(); hub && isLoading && waiting && sceneToLoad.empty()) {
        loadingText->SetText(Concat(hub->GetLoadingState(), " v", Device::AppVersion()));
    }
}

void loadingscreen::FollowLoad() {
    if (loadingOperationEmpty && loadingOperationEmpty->isDone) {
        loadingOperationEmpty.reset();
        // What the scene left behind that was loaded by path waits until the next has loaded, which asks again for
        // much of it: the sounds of every scene's audio, the templates of the panels.
        Assets::ReleaseUnusedMadeInPlace();
        // The target starts only once "empty" is in place, by which time the old scene is gone and
        // the two need not be in memory together.
        loadingOperation = Scenes::Load(sceneToLoad);
    }
    // The operation is kept until Finish, so without the check on done the clean-up below would
    // run again in every frame of the settling.
    if (!loadingOperation || done) return;
    barObject->SetFillAmount(loadingOperation->progress);
    if (!loadingOperation->isDone) return;

    done = true;
    Assets::ReleaseUnused();
    Device::ReturnFreedMemory();
    if (sceneToLoad == kTitleScene) AudioSystem::StopMusic();
    if (const auto menu = dollmenu::Instance()) menu->object->SetActive(SceneTraits::Of(sceneToLoad).hasDollMenu);
}

// Three conditions must hold together: more than 0.5 seconds have passed, the pictures are painted
// or 2.5 seconds have passed, and the scene is settled. At 1 second a picture still being painted
// holds the cover; at 2.6 it no longer does. IsSceneSettled has no such time limit.
void loadingscreen::Settle() {
    isLoading = false;
    waiting = false;
    doneTimer += Time::Delta();
    // The cover waits for the pictures that have just come into view, but not for ever.
    const bool painted = !Graphics::IsPainting() || doneTimer > kSettleSeconds + kLongestPainting;
    if (doneTimer > kSettleSeconds && painted && IsSceneSettled()) Finish();
}

// Order matters here: the location is saved while reconnectOnly still tells the two kinds of load
// apart, and the flags are cleared before the after-load steps. A step that starts another load
// therefore does not have its flags overwritten.
void loadingscreen::Finish() {
    ChooseMusic(sceneToLoad);
    if (const auto hub = BackendHub::Instance()) hub->SaveLastLocation(sceneToLoad, reconnectOnly);
    FadeOut();
    loadingOperation.reset();
    done = false;
    isFullyLoaded = true;
    reconnectOnly = false;
    RunAfterLoadSteps(sceneToLoad);
}

// The music fades against the cover: an alpha of 0.25 gives a volume of 0.75, and a full cover
// gives silence. With the cover's object inactive its alpha is ignored and the volume is 1.
void loadingscreen::DuckMusic() const {
    const auto audio = AudioSystem::Instance();
    if (audio) audio->musicSource->volume = bgObject->object->IsActiveInHierarchy() ? 1 - bgObject->color.a : 1;
}

}  // namespace roam
