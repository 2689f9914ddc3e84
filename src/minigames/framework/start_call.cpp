/*
 * Sends a room game's start from the local player's own view to all devices. On arrival, a device
 * in a room runs the lobby's start only if the sender is the room's master.
 */
#include "minigames/framework/start_call.h"

#include "minigames/framework/minigame_start_popup.h"
#include "platform/log.h"
#include "platform/rooms/network_view.h"
#include "platform/rooms/rooms.h"

namespace roam {

void SendStartCall(Ref<NetworkView> view, std::string_view name) {
    if (view && view->IsMine()) view->Call(To::All, name);
}

bool AcceptStartCall(const CallInfo& info) {
    if (Rooms::InRoom() && info.sender != Rooms::Master()) {
        Log::Warn("Start refused from player ", info.sender);
        return false;
    }
    return true;
}

void RunStartCall(const CallInfo& info) {
    if (AcceptStartCall(info) && MinigameStartPopup::Instance()) MinigameStartPopup::Instance()->StartButton();
}

}  // namespace roam
