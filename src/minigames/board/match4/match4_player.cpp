// The least that the minigame frame calls of this game; the game itself is still to come.

#include "minigames/board/match4/match4_player.h"
#include "minigames/framework/start_call.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(Match4Player);

void Match4Player::Describe(Type<Match4Player>& type) {
    type.RemoteCall("Match4Start", &Match4Player::Match4Start).ByMaster();
}

void Match4Player::Wake() { view = object->Find<NetworkView>(); }

void Match4Player::DoStart() { SendStartCall(view, "Match4Start"); }

void Match4Player::Match4Start(const CallInfo& info) { RunStartCall(info); }

}  // namespace roam
