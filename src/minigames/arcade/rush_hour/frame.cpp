// The boat puzzle's side of the minigame frame.

#include "minigames/arcade/rush_hour/rush_hour_game.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"

namespace roam {

void RushHourGame::SeatsReady(MinigameStartPopup& lobby) { lobby.SoloPair(MinigameStartPopup::BackendName()); }

void RushHourGame::SetPaused(bool paused) {
    popupActive = paused;
    // Going on shows the puzzle's menu again only from `Resumed`, which knows about its level select.
    if (paused && inGameMenu) inGameMenu->SetBool("active", false);
}

bool RushHourGame::Resumed(const MinigameExitPopup&) {
    // While its level select is open the puzzle keeps its menu away and the fader on.
    if (difficultyPopup && difficultyPopup->GetBool("active")) return false;
    if (inGameMenu) inGameMenu->SetBool("active", true);
    return true;
}

bool RushHourGame::Back() {
    if (gameState != state::POPUP) return false;
    if (bLevelLoaded) {
        CloseLevelSelect();
    } else if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) {
        popup->ExitButton();
    }
    return true;
}

}  // namespace roam
