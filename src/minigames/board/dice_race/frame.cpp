// The dice race's side of the minigame frame: how it seats its players, and what it does when they pause or leave.

#include "backend/backend_hub.h"
#include "core/scene_state.h"
#include "minigames/board/dice_race/click_jump_game.h"
#include "minigames/framework/lobby_player_display.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/ui/label.h"

namespace roam {

void ClickJumpGame::SeatsReady(MinigameStartPopup& lobby) {
    if (lobby.bSinglePlayer) {
        lobby.players[0].bSelf = true;
        for (int seat = 0; seat < lobby.playerCount; ++seat) {
            lobby.players[seat].viewID = seat;
            if (seat > 0) lobby.players[seat].minigameXp = MinigameStartPopup::kComputerXp;
        }
        if (!lobby.playerDisplays.empty() && BackendHub::Instance()) {
            lobby.playerDisplays[0]->playerName->SetText(MinigameStartPopup::BackendName());
        }
        lobby.SetRandomCharacters();
        StartSingleplayer();
    } else {
        lobby.SetRandomCharacters();
        lobby.FillSeats();
    }
    lobby.SetPlayerBadges();
}

void ClickJumpGame::MasterStart(MinigameStartPopup&) { StartMultiMaster(); }

void ClickJumpGame::SetPaused(bool paused) { popupActive = paused; }

bool ClickJumpGame::Resumed(const MinigameExitPopup&) {
    SetPlayerUIs(SceneState::IsSinglePlay());
    return true;
}

void ClickJumpGame::OthersLeft() {
    if (info && info->IsActive()) info->SetActive(false);
    bEndDueDisconnect = true;
}

int ClickJumpGame::BubbleOf(const MinigameStartPopup& lobby, int seat) const { return lobby.players[seat].color; }

void ClickJumpGame::Ranked(int score, int) {
    // The race counts for the daily missions whatever the place; its score is logged as the race ends, and its reward
    // is paid by place.
    FinishMinigame("clickandjump", {.score = score, .logScore = false});
}

std::string ClickJumpGame::PlaceOutcome(int place) const {
    if (!bEndDueDisconnect) return PlaceName(place);
    if (currentPlayerScore >= 3) return PlaceName(1);
    if (currentPlayerScore == 2) return PlaceName(3);
    if (currentPlayerScore == 1) return PlaceName(4);
    return "alone";
}

}  // namespace roam
