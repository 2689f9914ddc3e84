// Tic-tac-toe's side of the minigame frame.

#include "minigames/board/board_game.h"
#include "minigames/board/tictactoe/tictactoe_game.h"
#include "minigames/framework/minigame_seat.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/lists.h"
#include "platform/ui/label.h"

namespace roam {

// Called once both seats are filled, alone or in a room. Clearing `popupActive` is what lets the
// clocks run and touches count, and `ownRow` is fixed here for the whole game. A chat button shows
// only in a room, and only at the local player's own seat.
void TicTacToeGame::SeatsReady(MinigameStartPopup& lobby) {
    board::SeatPair(lobby);
    isMulti = !lobby.bSinglePlayer;
    currentState = gameState::PLAYER_ONE;
    popupActive = false;
    if (info) info->SetActive(true);
    if (playerOneName) playerOneName->SetText(std::string(board::Name(0)));
    if (playerTwoName) playerTwoName->SetText(std::string(board::Name(1)));
    ownRow = board::OwnRow(isMulti);
    const int own = ownRow;
    for (int seat = 0; seat < Count(playerChatButtons); ++seat) {
        if (playerChatButtons[seat]) playerChatButtons[seat]->SetActive(isMulti && seat == own);
    }
}

// The start goes out through the seat on the master's own network object; without that object or
// seat nothing is sent.
void TicTacToeGame::MasterStart(MinigameStartPopup&) {
    isMulti = true;
    const Ref<Object> own = OwnPlayer();
    if (const Ref<MinigameSeat> seat = own ? own->Find<MinigameSeat>() : nullptr) seat->DoStart();
}

}  // namespace roam
