/*
 * Carries two messages of a basketball round between the devices of a room: the start, and the
 * guest's request for a ball, which goes from DoSpawn on one device to Spawn on another. Both are
 * sent through the network view that Wake looks up.
 */
#include "minigames/arcade/basketball/basketball_player.h"

#include "minigames/arcade/basketball/basketball_game.h"
#include "minigames/framework/start_call.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/type.h"
#include "sharedplay/net_system.h"

namespace roam {

ROAM_COMPONENT(BasketballPlayer);

void BasketballPlayer::Describe(Type<BasketballPlayer>& type) {
    type.RemoteCall("BasketballStart", &BasketballPlayer::BasketballStart).ByMaster();
    type.RemoteCall("Spawn", &BasketballPlayer::Spawn).ByOwner();
}

void BasketballPlayer::Wake() { view = object->Find<NetworkView>(); }

void BasketballPlayer::DoStart() { SendStartCall(view, "BasketballStart"); }

void BasketballPlayer::DoSpawn() {
    if (view && view->IsMine()) view->Call(To::Others, "Spawn");
}

void BasketballPlayer::BasketballStart(const CallInfo& info) { RunStartCall(info); }

void BasketballPlayer::Spawn(const CallInfo& info) {
    // The guest asks for its own ball, from its own object, of the room's creator.
    const Ref<NetSystem> net = NetSystem::Instance();
    // The request reaches all other devices, so whoever did not create the room drops it.
    if (!view || info.sender != view->Owner() || !net || !net->isCreatedRoom) return;
    if (const Ref<BasketballGame> game = BasketballGame::Instance()) game->SpawnBall(true);
}

}  // namespace roam
