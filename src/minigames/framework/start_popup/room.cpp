// The minigame's own room: joined when the room lobby opens, left with the scene.

#include "app/loading_screen.h"
#include "backend/backend_hub.h"
#include "core/game_state.h"
#include "core/scene_state.h"
#include "items/room_manager.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/log.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "player/player_controller.h"
#include "sharedplay/net_system.h"

namespace roam {

void MinigameStartPopup::JoinGameRoom() {
    // A lobby of its own for each minigame, so that only players of the same game meet. With no service to reach,
    // the match opens a room of one, where computer players come after the wait.
    // Players who came from one shared room meet in a room named after it, which nobody else finds.
    const std::string named = NetSystem::Instance() ? NetSystem::Instance()->specifiedRoomName : "";
    Rooms::Match(Scenes::ActiveName(), {.maxPlayers = playerCount, .visible = named.empty(), .cleanUpOnLeave = true},
                 named);
}

void MinigameStartPopup::OnRoomJoined() {
    if (!initiate || bSinglePlayer || bFakeMultiplayer || gameStarted) return;
    Log::Info("Minigame room joined: ", Rooms::RoomName(), ", players ", Rooms::PlayerCount());
    if (NetSystem::Instance()) NetSystem::Instance()->isCreatedRoom = Rooms::IsMaster();
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    if (!room || networkPlayerTemplate.empty()) return;
    room->SpawnSeatCameras(playerCount);
    // The local portrait first, so that the others can be shown how this player looks.
    const Ref<Object> portrait = room->SpawnPortraitCharacter(true);
    const Ref<PlayerControlMain> character = portrait ? portrait->Find<PlayerControlMain>() : nullptr;
    const CharacterDescriptor look = character ? character->GetDescriptor() : CharacterDescriptor{};
    const int level = BackendHub::Instance() ? BackendHub::Instance()->user.level : 0;
    room->localPlayer = Rooms::Instantiate(
        networkPlayerTemplate, {},
        NetworkValues::Of(room->OwnName(), level, look.skinColor, look.hairColor, look.currentParts));
}

void MinigameStartPopup::OnJoinFailed(JoinFailure reason) {
    Log::Warn("Minigame room refused: ", ToText(reason));
    if (!gameStarted) JoinGameRoom();
}

void MinigameStartPopup::LeaveGameRoom() {
    const Ref<NetSystem> net = NetSystem::Instance();
    const bool sharedRoom = net && net->multiConnection == NetSystem::MultiConnection::INROOM;
    if (!sharedRoom && (Rooms::InRoom() || Rooms::State() == RoomState::Joining)) Rooms::LeaveRoom();
}

void MinigameStartPopup::OnPause(bool paused) {
    if (!paused || SceneState::IsSinglePlay() || !initiate) return;
    // A room game cannot wait for a player who has gone away: the others play on, and this one goes back.
    MinigameExitPopup::LeaveToParent();
}

void MinigameStartPopup::End() {
    if (IsDuplicate()) return;
    LeaveGameRoom();
    MinigameExitPopup::ForgetUnlessRestarting();
}

}  // namespace roam
