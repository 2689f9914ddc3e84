// The post office's side of the minigame frame.

#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/post_office/post_office_game.h"
#include "platform/animation/animator.h"

namespace roam {

bool PostOfficeGame::Resumed(const MinigameExitPopup& popup) {
    // Back to drawing: the drawing controls come back with the game's own ones.
    if (currentState == gameState::DRAW && popup.info) {
        if (const Ref<Animator> gui = popup.info->Find<Animator>()) gui->SetBool("draw_gui", true);
    }
    return true;
}

}  // namespace roam
