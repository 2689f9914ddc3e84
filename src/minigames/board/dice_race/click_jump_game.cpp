#include "minigames/board/dice_race/click_jump_game.h"

namespace roam {

// The least that the lobby calls; the race itself grows here.
void ClickJumpGame::CallResults() {}
void ClickJumpGame::StartSingleplayer() { popupActive = false; }
void ClickJumpGame::StartMultiMaster() {}
void ClickJumpGame::SetPlayerUIs(bool) {}
void ClickJumpGame::Disconnect(int) {}

}  // namespace roam
