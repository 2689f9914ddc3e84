/*
 * Sends a game's start from one player's network object to the devices in the room, and traces a
 * peer's call back to its row in the lobby.
 */
#include "minigames/framework/minigame_seat.h"

#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/start_call.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(MinigameSeat);

void MinigameSeat::Describe(Type<MinigameSeat>& type) {
    type.RemoteCall("SeatStart", &MinigameSeat::SeatStart).ByMaster().Ints(1024, -1, 255);
}

void MinigameSeat::Wake() { view = object->Find<NetworkView>(); }

void MinigameSeat::DoStart(const std::vector<int>& data) {
    if (view && view->IsMine()) view->Call(To::All, "SeatStart", data);
}

void MinigameSeat::SeatStart(const std::vector<int>& data, const CallInfo& info) {
    // Nothing is touched before this check, so a refused call leaves both the game and the lobby
    // as they were.
    if (!AcceptStartCall(info)) return;
    if (const Ref<Minigame> game = Minigame::InScene()) game->StartArrived(data);
    if (MinigameStartPopup::Instance()) MinigameStartPopup::Instance()->StartButton();
}

int MinigameSeat::SenderRow(const Ref<NetworkView>& view, const CallInfo& info) {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    if (!view || !lobby || view->IsMine() || info.sender != view->Owner()) return -1;
    for (int row = 0; row < static_cast<int>(lobby->players.size()); ++row) {
        // Rows are matched by view id, so the answer is an index into `players`, and no match
        // gives -1.
        if (lobby->players[row].viewID == view->Id()) return row;
    }
    return -1;
}

}  // namespace roam
