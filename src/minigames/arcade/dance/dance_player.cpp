// The least that the minigame frame calls of this game; the game itself is still to come.

#include "minigames/arcade/dance/dance_player.h"
#include "minigames/arcade/dance/dance_game.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/start_call.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(DancePlayer);

void DancePlayer::Describe(Type<DancePlayer>& type) {
    type.RemoteCall("DanceStart", &DancePlayer::DanceStart).ByMaster().Ints(1024, 0, 255);
}

void DancePlayer::Wake() { view = object->Find<NetworkView>(); }

void DancePlayer::DoStart(const std::vector<int>& masterTrack) {
    if (view && view->IsMine()) view->Call(To::All, "DanceStart", masterTrack);
}

void DancePlayer::DanceStart(const std::vector<int>& masterTrack, const CallInfo& info) {
    if (!AcceptStartCall(info)) return;
    if (DanceGame::Instance()) DanceGame::Instance()->generatedTrack = masterTrack;
    if (MinigameStartPopup::Instance()) MinigameStartPopup::Instance()->StartButton();
}

}  // namespace roam
