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
    if (!AcceptStartCall(info)) return;
    if (const Ref<Minigame> game = Minigame::InScene()) game->StartArrived(data);
    if (MinigameStartPopup::Instance()) MinigameStartPopup::Instance()->StartButton();
}

}  // namespace roam
