/*
 * Seats two players at a board game, looks up their rows and reports the result. Names and scores
 * live in the lobby's player rows, which SeatPair prepares before Name and Score are of use.
 * FinishPair then turns the outcome into the call that ends the minigame.
 */
#include "minigames/board/board_game.h"

#include <algorithm>
#include <string>

#include "backend/backend_hub.h"
#include "minigames/framework/lobby_player_display.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/device/screen.h"
#include "platform/lists.h"
#include "platform/render/camera.h"
#include "platform/rooms/rooms.h"
#include "platform/ui/label.h"
#include "sharedplay/net_system.h"

namespace roam::board {
// Playing alone counts as row 0, like the master of a room; a guest is row 1.
int OwnRow(bool inRoom) { return inRoom && !Rooms::IsMaster() ? 1 : 0; }

int Score(int row) {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    return lobby && HasIndex(lobby->players, row) ? lobby->players[row].score : 0;
}

// The view points into the lobby's row and owns no text, so it must not be kept beyond a change of
// that name or of the player list.
std::string_view Name(int row) {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    return lobby && HasIndex(lobby->players, row) ? std::string_view(lobby->players[row].name) : std::string_view();
}

void SeatPair(MinigameStartPopup& lobby) {
    const auto displayNames = [&lobby](int seat) { return lobby.DisplayName(seat); };
    if (lobby.bSinglePlayer && lobby.bFakeMultiplayer) {
        // The computer player keeps the name and the pick it had in the lobby.
        lobby.SetRandomCharacters();
        lobby.players[0].bSelf = true;
        // Rows are indexed without a check, so the lobby must hold at least playerCount of them.
        for (int seat = 0; seat < lobby.playerCount; ++seat) {
            lobby.TakeSeatPicks(seat);
            lobby.players[seat].name = lobby.DisplayName(seat);
            if (lobby.players[seat].name.empty()) {
                lobby.players[seat].name =
                    seat == 0 ? MinigameStartPopup::BackendName() : MinigameStartPopup::kDefaultName;
            }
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
        // Here the plates read the rows rather than DisplayName, so the rows are filled first.
        lobby.ShowPlates([&lobby](int seat) { return lobby.players[seat].name; });
        lobby.SetPlayerBadges();
    }
}

void FinishPair(std::string_view game, int score, bool inRoom, bool won, bool paid) {
    // An unpaid end passes an empty outcome even if won is true; a paid one passes "win" or
    // "lose".
    EndMinigame(game, {.score = score, .multi = inRoom, .won = won, .outcome = paid ? (won ? "win" : "lose") : ""});
}

}  // namespace roam::board
