// The dance's side of the minigame frame.

#include "minigames/arcade/dance/dance_game.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_seat.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"

namespace roam {

void DanceGame::SeatsReady(MinigameStartPopup& lobby) {
    playerCount = lobby.currentPlayerCount;
    currentState = state::START;
    if (MinigameExitPopup::Instance() && MinigameExitPopup::Instance()->info) {
        MinigameExitPopup::Instance()->info->SetActive(true);
    }
    if (lobby.bSinglePlayer) {
        lobby.players[0].bSelf = true;
        lobby.players[0].mode = MinigameStartPopup::kHuman;
    } else {
        lobby.SetRandomCharacters();
        for (int seat = 0; seat < Count(lobby.playerIDs) && seat < lobby.playerCount; ++seat) lobby.FillSeat(seat);
    }
}

void DanceGame::MasterStart(MinigameStartPopup&) {
    GenerateTrack();
    const Ref<Object> own = OwnPlayer();
    if (const Ref<MinigameSeat> seat = own ? own->Find<MinigameSeat>() : nullptr) seat->DoStart(generatedTrack);
}

void DanceGame::SetPaused(bool paused) { popupActive = paused; }

void DanceGame::Restart(const MinigameExitPopup& popup) {
    // The dancers start their moves afresh.
    if (!popup.info) return;
    for (const Ref<Animator>& animator : popup.info->FindAllInChildren<Animator>(Inactive::Include)) {
        if (animator->object != popup.info) animator->SetTrigger("Reset");
    }
}

}  // namespace roam
