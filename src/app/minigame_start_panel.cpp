/*
 * Runs the panel that starts a minigame, and a developer's shortcut that loads one by scene name.
 * Showing the panel dims the scene, hides the HUD and holds the avatar; Close undoes all three.
 * Play looks up the scene, records where the player came from, leaves a shared room if there is
 * one and hands the scene to the loader. The row of the minigame table decides both which scene is
 * loaded and whether playing together is offered.
 */
#include "app/minigame_start_panel.h"

#include "app/scene_exit.h"
#include "avatar/popup_backdrop.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/minigame_table.h"
#include "core/scene_loader.h"
#include "core/shared_room.h"
#include "items/room_manager.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "player/location_icon.h"
#include "player/player_controller.h"

namespace roam {
namespace {

// Does nothing without a room, a local player or its controller.
void HoldAvatarInPlace(bool held) {
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    const Ref<Object> player = room ? room->localPlayer : nullptr;
    const Ref<PlayerControlMain> controller = player ? player->Find<PlayerControlMain>() : nullptr;
    if (!controller) return;
    controller->noControl = held;
    // Makes the avatar's own position its target, so that it does not walk on to an earlier one
    // while held or after its release.
    if (held) controller->targetPosition = player->Position();
}

void SetShown(Ref<Object> target, bool shown) {
    if (target) target->SetActive(shown);
}

/// The scene that exit and results come back to, and the view in it.
void RememberWhereFrom(const std::string& game) {
    gin::multiAutoCreate = false;
    gin::multiAutoJoin = false;
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    // Only a main scene is remembered. A game started from anywhere else keeps the one noted
    // before.
    if (room && room->isMainScene) RememberAsMainScene(game);
}

}  // namespace

ROAM_COMPONENT(minigamestartpanel);
ROAM_COMPONENT(minigameTest);

void minigamestartpanel::Describe(Type<minigamestartpanel>& type) {
    type.Field("game", &minigamestartpanel::game).Required();
    type.Field("locationIcon", &minigamestartpanel::locationIcon);
    type.Field("singleButton", &minigamestartpanel::singleButton);
    type.Field("multiButton", &minigamestartpanel::multiButton);
    type.Method("Refresh", &minigamestartpanel::Refresh);
    type.Method("Close", &minigamestartpanel::Close);
    type.Method("Play", &minigamestartpanel::Play);
}

std::string minigamestartpanel::Scene() const {
    const std::optional<MinigameRow> row = MinigameTable::Find(game);
    return row ? row->scene : "";
}

bool minigamestartpanel::OffersTogether() const {
    const std::optional<MinigameRow> row = MinigameTable::Find(game);
    return row && row->seats > 1;
}

void minigamestartpanel::Start() {
    if (Scene().empty()) Log::Error("The minigame \"", game, "\" of a start panel has no scene in the minigame table");
    // Set before the first Refresh. An OnEnable that comes ahead of Start finds it false, so the
    // panel does not open twice with two sounds.
    started = true;
    Refresh();
}

void minigamestartpanel::OnEnable() {
    // A panel that is shown again does again what its first showing did.
    if (started) Refresh();
}

void minigamestartpanel::Update() {
    // Where there is a HUD, its back key closes the panel among the other popups.
    if (Input::KeyPressed(Key::Escape) && !HudState::Current() && !SceneLoader::IsBusy()) Close();
}

// Whatever is switched on here has to be switched off in Close, or the player is left with a dim
// scene or a held avatar.
void minigamestartpanel::Refresh() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    DimScene(true);
    HideHud(true);
    HoldAvatarInPlace(true);
    SetShown(singleButton, true);
    // A row with one seat, or no row at all, hides the button for playing together.
    SetShown(multiButton, OffersTogether());
}

void minigamestartpanel::Close() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    if (locationIcon) locationIcon->BackFromEnter();
    object->SetActive(false);
    DimScene(false);
    HideHud(false);
    HoldAvatarInPlace(false);
}

// Asking the other player comes before anything is recorded: if AskToPlayTogether returns true,
// the panel closes and this call loads nothing. Playing alone skips the question even in a shared
// room.
void minigamestartpanel::Play(bool bSingle) {
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    const std::string scene = Scene();
    if (scene.empty()) return;  // Bad content, logged at the start.
    // From a shared room, the other player is asked first, and both go together.
    if (SharedRoom* const room = SharedRoom::Current(); !bSingle && room && room->AskToPlayTogether(scene))
        return Close();
    // Read before the load, while the active scene is still the one to come back to.
    gin::parentSceneName = Scenes::ActiveName();
    RememberWhereFrom(scene);
    const eNetworkMinigameType type = bSingle ? eNetworkMinigameType::Single : eNetworkMinigameType::Multi;
    if (SharedRoom* const room = SharedRoom::Current()) {
        room->InitMinigame(type, "");
        room->LeaveRoomForMinigame();
    }
    if (SceneLoader* const loader = SceneLoader::Current()) loader->Load(scene);
    // Only hides the panel. Unlike Close, it leaves the dimming, the hidden HUD and the held
    // avatar as they are while the scene is being left.
    object->SetActive(false);
}

void minigameTest::Describe(Type<minigameTest>& type) { type.Method("LoadScene", &minigameTest::LoadScene); }

// Takes the scene name as given, without the minigame table, and records single play. The room and
// the game state are saved first, while the scene is still there.
void minigameTest::LoadScene(const std::string& sceneToLoad) {
    if (NetworkRoomManager::Instance()) NetworkRoomManager::Instance()->SaveScene();
    RememberWhereFrom(sceneToLoad);
    gin::parentSceneName = Scenes::ActiveName();
    gin::SaveIfNeeded();
    if (SharedRoom* const shared = SharedRoom::Current()) {
        shared->LeaveRoomForMinigame();
        shared->InitMinigame(eNetworkMinigameType::Single, "");
    }
    if (SceneLoader* const loader = SceneLoader::Current()) loader->Load(sceneToLoad);
}

}  // namespace roam
