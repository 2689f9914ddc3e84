// The dance's side of the minigame frame.

#include "minigames/arcade/dance/dance_game.h"
#include "minigames/arcade/dance/dance_player.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/rooms/network_view.h"

namespace roam {

// Prepares the round from the lobby in three cases: alone, alone with computers, or in a room. The
// seats are filled before the search for `ownSeat`, which compares their view IDs.
void DanceGame::SeatsReady(MinigameStartPopup& lobby) {
    playerCount = std::max(1, lobby.currentPlayerCount);
    currentState = state::START;
    if (MinigameExitPopup::Instance() && MinigameExitPopup::Instance()->info) {
        MinigameExitPopup::Instance()->info->SetActive(true);
    }
    if (lobby.bSinglePlayer) {
        lobby.players[0].bSelf = true;
        lobby.players[0].mode = MinigameStartPopup::kHuman;
        // The computers of a posing game dance beside the player, each in the seat it had in the lobby.
        if (lobby.bFakeMultiplayer) {
            // The count is raised to the lobby's full size, so with one player present and a
            // `playerCount` of 4, seats 1 to 3 become computers whose view ID is their seat
            // number.
            playerCount = std::max(playerCount, lobby.playerCount);
            for (int seat = 1; seat < playerCount && seat < Count(lobby.players); ++seat) {
                lobby.players[seat].mode = MinigameStartPopup::kComputer;
                lobby.players[seat].viewID = seat;
                lobby.players[seat].name = lobby.DisplayName(seat);
            }
        } else {
            playerCount = 1;
        }
    } else {
        for (int seat = 0; seat < Count(lobby.playerIDs) && seat < lobby.playerCount; ++seat) lobby.FillSeat(seat);
    }
    // Set before the logging and the seat search, as both depend on it.
    roomRound = !lobby.bSinglePlayer;
    // Each round is logged from here, where it begins, to the end of its scene.
    if (roomRound || lobby.bFakeMultiplayer) {
        StartMinigameWithOthers(kGame, !roomRound);
    } else {
        LogMinigameStart(kGame);
    }
    // Seat 0 stands when there is no room, no own player object or no matching row.
    ownSeat = 0;
    const Ref<Object> own = roomRound ? OwnPlayer() : nullptr;
    const Ref<NetworkView> view = own ? own->Find<NetworkView>() : nullptr;
    for (int row = 0; view && row < Count(lobby.players) && row < playerCount; ++row) {
        if (lobby.players[row].viewID == view->Id()) ownSeat = row;
    }
}

void DanceGame::EndWithoutOthers() { MinigameExitPopup::LeaveToParent(); }

// Only this path composes a track. It goes out through the master's own `DancePlayer` to all, so
// the master also starts from the received call; without that component nothing is sent.
void DanceGame::MasterStart(MinigameStartPopup&) {
    GenerateTrack();
    const Ref<Object> own = OwnPlayer();
    if (const Ref<DancePlayer> dancer = own ? own->Find<DancePlayer>() : nullptr) dancer->DoStart(generatedTrack);
}

void DanceGame::SetPaused(bool paused) { popupActive = paused; }

void DanceGame::Restart(const MinigameExitPopup& popup) {
    // The dancers start their moves afresh.
    if (!popup.info) return;
    // Hidden dancers are reset too, while an animator on `info` itself is passed over.
    for (const Ref<Animator>& animator : popup.info->FindAllInChildren<Animator>(Inactive::Include)) {
        if (animator->object != popup.info) animator->SetTrigger("Reset");
    }
}

// Gives a definite yes or no for each character, so the empty answer that the type allows does not
// occur here.
std::optional<bool> DanceGame::DressedDoll(const Ref<Object>& character) const {
    return Includes(dancingCharacters, character);
}

}  // namespace roam
