#include "minigames/arcade/basketball/basketball_player.h"

#include "minigames/arcade/basketball/basketball_game.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/type.h"
#include "sharedplay/net_system.h"

namespace roam {

ROAM_COMPONENT(BasketballPlayer);

void BasketballPlayer::Describe(Type<BasketballPlayer>& type) {
    type.RemoteCall("BasketballStart", &BasketballPlayer::BasketballStart);
    type.RemoteCall("Spawn", &BasketballPlayer::Spawn);
}

void BasketballPlayer::Wake() { view = object->Find<NetworkView>(); }

void BasketballPlayer::DoStart() {
    if (view && view->IsMine()) view->Call(To::All, "BasketballStart");
}

void BasketballPlayer::DoSpawn() {
    if (view && view->IsMine()) view->Call(To::Others, "Spawn");
}

void BasketballPlayer::BasketballStart(const CallInfo& info) {
    // Only the master starts a round.
    if (Rooms::InRoom() && info.sender != Rooms::Master()) return;
    if (const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance()) lobby->StartButton();
}

void BasketballPlayer::Spawn(const CallInfo& info) {
    // The guest asks for its own ball, from its own object, of the room's creator.
    const Ref<NetSystem> net = NetSystem::Instance();
    if (!view || info.sender != view->Owner() || !net || !net->isCreatedRoom) return;
    if (const Ref<BasketballGame> game = BasketballGame::Instance()) game->SpawnBall(true);
}

}  // namespace roam
