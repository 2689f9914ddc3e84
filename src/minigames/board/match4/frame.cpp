// Connect four's side of the minigame frame.

#include "backend/backend_hub.h"
#include "items/room_manager.h"
#include "minigames/board/match4/match4_game.h"
#include "minigames/framework/lobby_player_display.h"
#include "minigames/framework/minigame_seat.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/ui/label.h"

namespace roam {

void Match4Game::SeatsReady(MinigameStartPopup& lobby) {
    if (lobby.bSinglePlayer) {
        if (!lobby.playerDisplays.empty() && BackendHub::Instance()) {
            lobby.playerDisplays[0]->playerName->SetText(MinigameStartPopup::BackendName());
        }
        lobby.SoloPair(lobby.DisplayName(0).empty() ? MinigameStartPopup::BackendName() : lobby.DisplayName(0));
        lobby.HidePlates();
    } else {
        lobby.SetRandomCharacters();
        lobby.FillSeats();
        lobby.ShowPlates([&lobby](int seat) { return lobby.players[seat].name; });
        lobby.SetPlayerBadges();
    }
    isMulti = !lobby.bSinglePlayer;
    gameState = state::START;
    gameStart = true;
    popupActive = false;
    if (NetworkRoomManager::Instance()) NetworkRoomManager::Instance()->SpawnCharacterToGamePosition();
}

void Match4Game::MasterStart(MinigameStartPopup&) {
    isMulti = true;
    const Ref<Object> own = OwnPlayer();
    if (const Ref<MinigameSeat> seat = own ? own->Find<MinigameSeat>() : nullptr) seat->DoStart();
}

void Match4Game::SetPaused(bool paused) { popupActive = paused; }

void Match4Game::EndWithoutOthers() { gameState = state::END_GAME; }

}  // namespace roam
