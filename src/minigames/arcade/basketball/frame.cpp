// Basketball's side of the minigame frame: how it seats its players, and what it does when they pause or leave.

#include "items/room_manager.h"
#include "minigames/arcade/basketball/basketball_game.h"
#include "minigames/arcade/basketball/basketball_player.h"
#include "minigames/framework/minigame_start_popup.h"

namespace roam {

// Three kinds of round start here. The fake-multiplayer flag wins over the single-player one,
// because the first branch asks for it to be off; with neither case met, FillSeats does the
// seating.
void BasketballGame::SeatsReady(MinigameStartPopup& lobby) {
    gameStart = true;
    popupActive = false;
    if (timeBoard) timeBoard->SetActive(false);
    if (NetworkRoomManager::Instance())
        NetworkRoomManager::Instance()->SpawnCharacterToGamePosition(lobby.PosingComputer());
    gamePhase = phase::START;
    lobby.SetRandomCharacters();
    auto& players = lobby.players;
    const auto displayNames = [&lobby](int seat) { return lobby.DisplayName(seat); };
    if (lobby.bSinglePlayer && !lobby.bFakeMultiplayer) {
        players[0].bSelf = true;
        lobby.TakeSeatPicks(0);
        // A player without a lobby name gets the default one, so the seat is not left blank.
        players[0].name = lobby.DisplayName(0).empty() ? MinigameStartPopup::kDefaultName : lobby.DisplayName(0);
        players[0].mode = MinigameStartPopup::kHuman;
        lobby.HidePlates();
    } else if (lobby.bFakeMultiplayer) {
        // The computer player keeps the name and picks it had in the lobby.
        players[0].bSelf = true;
        for (int seat = 0; seat < lobby.playerCount; ++seat) {
            lobby.TakeSeatPicks(seat);
            players[seat].name = lobby.DisplayName(seat);
        }
        players[0].mode = MinigameStartPopup::kHuman;
        // Seat 1 becomes the computer's only if the lobby has it; with a playerCount of 1,
        // players[1] is not touched.
        if (lobby.playerCount > 1) players[1].mode = MinigameStartPopup::kComputer;
        lobby.ShowPlates(displayNames);
        lobby.SetPlayerBadges();
    } else {
        lobby.FillSeats();
        lobby.ShowPlates(displayNames);
        lobby.SetPlayerBadges();
    }
}

void BasketballGame::MasterStart(MinigameStartPopup&) {
    // Both the own object and its player component may be absent, and then nothing is started.
    const Ref<Object> own = OwnPlayer();
    if (const Ref<BasketballPlayer> player = own ? own->Find<BasketballPlayer>() : nullptr) player->DoStart();
}

// This is the same flag that SeatsReady lowers, so a new round begins unpaused.
void BasketballGame::SetPaused(bool paused) { popupActive = paused; }

void BasketballGame::OthersLeft() {
    gamePhase = phase::DISCONNECT;
    disconnected = true;
    if (info && info->IsActive()) info->SetActive(false);
}

// Only the phase moves on; the disconnected flag set by OthersLeft stays up.
void BasketballGame::EndWithoutOthers() { gamePhase = phase::RESULTS; }

}  // namespace roam
