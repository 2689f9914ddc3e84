// Connect four's side of the minigame frame.

#include "items/room_manager.h"
#include "minigames/board/board_game.h"
#include "minigames/board/match4/match4_game.h"
#include "minigames/framework/minigame_seat.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/rooms/rooms.h"

namespace roam {

// The game starts in two steps: the flags set here are picked up by Update, which sits in START
// until gameStart is true and then calls Begin.
void Match4Game::SeatsReady(MinigameStartPopup& lobby) {
    board::SeatPair(lobby);
    isMulti = !lobby.bSinglePlayer;
    ownSeat = isMulti && !Rooms::IsMaster() ? 1 : 0;
    gameState = state::START;
    gameStart = true;
    popupActive = false;
    if (NetworkRoomManager::Instance())
        NetworkRoomManager::Instance()->SpawnCharacterToGamePosition(lobby.PosingComputer());
}

void Match4Game::MasterStart(MinigameStartPopup&) {
    isMulti = true;
    const Ref<Object> own = OwnPlayer();
    if (const Ref<MinigameSeat> seat = own ? own->Find<MinigameSeat>() : nullptr) seat->DoStart();
}

void Match4Game::SetPaused(bool paused) { popupActive = paused; }

// Bypasses AddScore, so unless the game was already won rewardsSet is still false, and EndGame
// works out localWon from the scores as they stand.
void Match4Game::EndWithoutOthers() { gameState = state::END_GAME; }

}  // namespace roam
