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
namespace {

using Role = SharedRoom::NamedRoomRole;

constexpr float kRetrySeconds = 1;
/// For the friend's room, when invited: the friend set off first, but may load the game more slowly.
constexpr float kFriendWait = 30;

}  // namespace

void MinigameStartPopup::JoinGameRoom() {
    // A lobby of its own for each minigame, so that only players of the same game meet. With no service to reach,
    // the match opens a room of one, where computer players come after the wait.
    // Players who came from one shared room, or by invitation, meet in a room of a name that nobody else knows.
    const Ref<NetSystem> net = NetSystem::Instance();
    const std::string named = net ? net->specifiedRoomName : "";
    const Role role = net ? net->specifiedRoomRole : Role::Either;
    Rooms::Match(Scenes::ActiveName(), {.maxPlayers = playerCount, .visible = named.empty(), .cleanUpOnLeave = true},
                 named,
                 role == Role::Make    ? Rooms::Entry::Create
                 : role == Role::Enter ? Rooms::Entry::Join
                                       : Rooms::Entry::JoinOrCreate);
}

void MinigameStartPopup::OnRoomJoined() {
    if (!initiate || bSinglePlayer || bFakeMultiplayer || gameStarted) return;
    // The name of an invitation's room is its key, which stays out of the log.
    const bool keyed = NetSystem::Instance() && NetSystem::Instance()->specifiedRoomRole != Role::Either;
    Log::Info("Minigame room joined: ", keyed ? "the invitation's" : Rooms::RoomName(), ", players ",
              Rooms::PlayerCount());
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
    if (gameStarted) return;
    const Ref<NetSystem> net = NetSystem::Instance();
    const Role role = net && !net->specifiedRoomName.empty() ? net->specifiedRoomRole : Role::Either;
    friendWait += kRetrySeconds;
    // A room of the invitation's name that somebody else made is not this player's to go into, and a friend who
    // never came is not waited for any longer: it plays as if it had come alone.
    if ((role == Role::Make && reason == JoinFailure::NameTaken) || (role == Role::Enter && friendWait > kFriendWait)) {
        Log::Warn("The friend's room is not there: playing without it");
        net->SpecifyRoom("", 0);
    }
    After(kRetrySeconds, [this] {
        if (!gameStarted && Rooms::State() != RoomState::Joining && !Rooms::InRoom()) JoinGameRoom();
    });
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
