// The minigame's own room: joined when the room lobby opens, left with the scene.

#include "app/loading_screen.h"
#include "core/game_state.h"
#include "items/room_manager.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/log.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "sharedplay/net_system.h"

namespace roam {

void MinigameStartPopup::JoinGameRoom() {
    // A lobby of its own for each minigame, so that only players of the same game meet. With no service to reach,
    // the match opens a room of one, where computer players come after the wait.
    Rooms::Match(Scenes::ActiveName(), {.maxPlayers = playerCount, .cleanUpOnLeave = true});
}

void MinigameStartPopup::OnRoomJoined() {
    if (!initiate || bSinglePlayer || bFakeMultiplayer || gameStarted) return;
    Log::Info("Minigame room joined: ", Rooms::RoomName(), ", players ", Rooms::PlayerCount());
    if (NetSystem::Instance()) NetSystem::Instance()->isCreatedRoom = Rooms::IsMaster();
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    if (!room || networkPlayerTemplate.empty()) return;
    room->SpawnSeatCameras(playerCount);
    room->localPlayer = Rooms::Instantiate(networkPlayerTemplate, {}, NetworkValues::Of(room->OwnName()));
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
    if (!paused || NetworkRoomManager::IsSinglePlay() || !initiate) return;
    // A room game cannot wait for a player who has gone away: the others play on, and this one goes back.
    MinigameExitPopup::LeaveToParent();
}

void MinigameStartPopup::End() {
    if (IsDuplicate()) return;
    LeaveGameRoom();
    // A minigame left for another scene is forgotten, so that the next scene is not taken for a room game. A restart
    // loads this same scene, and keeps it.
    const Ref<NetSystem> net = NetSystem::Instance();
    const Ref<loadingscreen> loading = loadingscreen::Instance();
    const bool restarting = loading && loading->sceneToLoad == Scenes::ActiveName();
    if (net && !restarting) net->ResetMinigame();
}

}  // namespace roam
