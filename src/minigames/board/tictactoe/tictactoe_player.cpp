// The least that the minigame frame calls of this game; the game itself is still to come.

#include "minigames/board/tictactoe/tictactoe_player.h"
#include "minigames/framework/start_call.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(TicTacToePlayer);

void TicTacToePlayer::Describe(Type<TicTacToePlayer>& type) {
    type.RemoteCall("TicTacToeStart", &TicTacToePlayer::TicTacToeStart).ByMaster();
}

void TicTacToePlayer::Wake() { view = object->Find<NetworkView>(); }

void TicTacToePlayer::DoStart() { SendStartCall(view, "TicTacToeStart"); }

void TicTacToePlayer::TicTacToeStart(const CallInfo& info) { RunStartCall(info); }

}  // namespace roam
