// The card game's side of the minigame frame.

#include "items/room_manager.h"
#include "minigames/board/board_game.h"
#include "minigames/board/snap/snap_game.h"
#include "minigames/framework/minigame_seat.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/lists.h"
#include "platform/ui/label.h"

namespace roam {

void SnapGame::SeatsReady(MinigameStartPopup& lobby) {
    board::SeatPair(lobby);
    isMulti = !lobby.bSinglePlayer;
    computerPlayer = !isMulti;
    ownRow = board::OwnRow(isMulti);
    // The computer across the table has no doll here; the results' row shows the one that its camera sees.
    if (computerPlayer && lobby.fakeMultiCharacters.empty()) {
        if (const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance()) {
            lobby.fakeMultiCharacters.push_back(room->SpawnFakeMultiplayerCharacter(true, 1));
        }
    }
    phase = gamePhase::DECK_SELECTION;
    popupActive = false;
    const int own = OwnRow();
    // Plate and bubble 0 are always this side of the table.
    if (isMulti) {
        lobby.ShowPlates([own](int seat) { return std::string(board::Name(seat == 0 ? own : 1 - own)); });
    }
    if (playerName) playerName->SetText(std::string(board::Name(own)));
    if (enemyName) enemyName->SetText(std::string(board::Name(1 - own)));
    RefreshScore();
    if (!playerChatButtons.empty() && playerChatButtons[0]) playerChatButtons[0]->SetActive(isMulti);
}

void SnapGame::MasterStart(MinigameStartPopup&) {
    isMulti = true;
    const Ref<Object> own = OwnPlayer();
    if (const Ref<MinigameSeat> seat = own ? own->Find<MinigameSeat>() : nullptr) seat->DoStart();
}

void SnapGame::SetPaused(bool paused) { popupActive = paused; }

bool SnapGame::Back() {
    // The table's controls come with the chosen deck; until then the key pauses over the choice.
    if (phase != gamePhase::DECK_SELECTION) return false;
    InGameExitPopup();
    return true;
}

bool SnapGame::Resumed(const MinigameExitPopup&) {
    if (phase == gamePhase::DECK_SELECTION && info) info->SetActive(false);
    return true;
}

int SnapGame::BubbleOf(const MinigameStartPopup&, int seat) const { return seat == OwnRow() ? 0 : 1; }

}  // namespace roam
