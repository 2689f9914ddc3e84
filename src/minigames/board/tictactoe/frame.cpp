// Tic-tac-toe's side of the minigame frame.

#include "minigames/board/tictactoe/tictactoe_game.h"
#include "minigames/framework/minigame_seat.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/lists.h"
#include "platform/rooms/rooms.h"
#include "platform/ui/label.h"

namespace roam {

void TicTacToeGame::SeatsReady(MinigameStartPopup& lobby) {
    currentState = state::PLAYER_ONE;
    if (info) info->SetActive(true);
    // Without the backend's character record the table is filled all the same, so that somebody plays.
    if (lobby.bSinglePlayer) {
        lobby.SoloPair(MinigameStartPopup::kDefaultName);
    } else {
        lobby.SetRandomCharacters();
        lobby.FillSeats();
    }
    if (playerOneName) playerOneName->SetText(lobby.players[0].name);
    if (playerTwoName && lobby.playerCount > 1) playerTwoName->SetText(lobby.players[1].name);
    const bool master = !lobby.bSinglePlayer && Rooms::IsMaster();
    const auto showChat = [this](int seat, bool shown) {
        if (HasIndex(playerChatButtons, seat) && playerChatButtons[seat]) playerChatButtons[seat]->SetActive(shown);
    };
    showChat(0, master);
    showChat(1, !lobby.bSinglePlayer && !master);
}

void TicTacToeGame::MasterStart(MinigameStartPopup&) {
    const Ref<Object> own = OwnPlayer();
    if (const Ref<MinigameSeat> seat = own ? own->Find<MinigameSeat>() : nullptr) seat->DoStart();
}

void TicTacToeGame::SetPaused(bool paused) { popupActive = paused; }

}  // namespace roam
