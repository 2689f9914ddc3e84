// Connect four's side of the minigame frame.

#include "backend/backend_hub.h"
#include "items/room_manager.h"
#include "minigames/board/match4/match4_game.h"
#include "minigames/framework/lobby_player_display.h"
#include "minigames/framework/minigame_seat.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/rooms/rooms.h"
#include "platform/ui/label.h"

namespace roam {

void Match4Game::SeatsReady(MinigameStartPopup& lobby) {
    const auto displayNames = [&lobby](int seat) { return lobby.DisplayName(seat); };
    if (lobby.bSinglePlayer && lobby.bFakeMultiplayer) {
        // The computer player keeps the name and the chip it had in the lobby.
        lobby.SetRandomCharacters();
        lobby.players[0].bSelf = true;
        for (int seat = 0; seat < lobby.playerCount; ++seat) {
            lobby.TakeSeatPicks(seat);
            lobby.players[seat].name = lobby.DisplayName(seat);
        }
        lobby.players[0].mode = MinigameStartPopup::kHuman;
        if (lobby.playerCount > 1) lobby.players[1].mode = MinigameStartPopup::kComputer;
        lobby.ShowPlates(displayNames);
        lobby.SetPlayerBadges();
    } else if (lobby.bSinglePlayer) {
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
    ownSeat = isMulti && !Rooms::IsMaster() ? 1 : 0;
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
