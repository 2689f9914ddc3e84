// The card game's side of the minigame frame.

#include "minigames/board/snap/snap_game.h"
#include "minigames/framework/minigame_seat.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/lists.h"
#include "platform/rooms/rooms.h"
#include "platform/ui/label.h"

namespace roam {
namespace {

/// Plate and bubble 0 are always this side of the card table.
int OwnRow() { return Rooms::IsMaster() ? 0 : 1; }

}  // namespace

void SnapGame::SeatsReady(MinigameStartPopup& lobby) {
    phase = gamePhase::DECK_SELECTION;
    popupActive = false;
    const auto showChat = [this](bool shown) {
        if (!playerChatButtons.empty() && playerChatButtons[0]) playerChatButtons[0]->SetActive(shown);
    };
    if (lobby.bSinglePlayer) {
        computerPlayer = true;
        lobby.SoloPair(MinigameStartPopup::BackendName());
        if (playerName) playerName->SetText(lobby.players[0].name);
        if (enemyName && lobby.playerCount > 1) enemyName->SetText(lobby.players[1].name);
        showChat(false);
    } else {
        lobby.SetRandomCharacters();
        lobby.FillSeats();
        const int own = OwnRow();
        lobby.ShowPlates([&lobby, own](int seat) {
            const int row = seat == 0 ? own : 1 - own;
            return HasIndex(lobby.players, row) ? lobby.players[row].name : "";
        });
        lobby.SetPlayerBadges();
        showChat(true);
    }
}

void SnapGame::MasterStart(MinigameStartPopup&) {
    const Ref<Object> own = OwnPlayer();
    if (const Ref<MinigameSeat> seat = own ? own->Find<MinigameSeat>() : nullptr) seat->DoStart();
}

void SnapGame::SetPaused(bool paused) {
    // Opening the pause popup does not hold the game, but going on lets it go all the same.
    if (!paused) popupActive = false;
}

int SnapGame::BubbleOf(const MinigameStartPopup&, int seat) const { return seat == OwnRow() ? 0 : 1; }

}  // namespace roam
