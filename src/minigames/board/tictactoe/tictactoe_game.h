#pragma once

#include <vector>

#include "core/singleton.h"
#include "minigames/framework/minigame.h"

namespace roam {

class Label;

/// Tic-tac-toe. What the lobby and the popups touch of it.
class TicTacToeGame : public Singleton<TicTacToeGame>, public Minigame {
public:
    void SeatsReady(MinigameStartPopup& lobby) override;
    void MasterStart(MinigameStartPopup& lobby) override;
    void SetPaused(bool paused) override;

    enum class state { START, PLAYER_ONE, PLAYER_TWO, RESULTS };

    state currentState = state::START;
    bool popupActive = true;
    Ref<Object> info;
    Ref<Label> playerOneName;
    Ref<Label> playerTwoName;
    std::vector<Ref<Object>> playerChatButtons;
};

}  // namespace roam
