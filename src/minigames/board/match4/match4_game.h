#pragma once

#include "core/singleton.h"
#include "minigames/framework/minigame.h"

namespace roam {

/// Connect four. What the lobby and the popups touch of it.
class Match4Game : public Singleton<Match4Game>, public Minigame {
public:
    void SeatsReady(MinigameStartPopup& lobby) override;
    void MasterStart(MinigameStartPopup& lobby) override;
    void SetPaused(bool paused) override;
    void EndWithoutOthers() override;

    enum class state {
        START,
        SPAWN_PLAYER_ONE,
        DROP_PLAYER_ONE,
        MATCH_PLAYER_ONE,
        SPAWN_PLAYER_TWO,
        DROP_PLAYER_TWO,
        MATCH_PLAYER_TWO,
        END_ROUND,
        END_GAME,
        RESULTS
    };

    state gameState = state::START;
    bool isMulti = false;
    bool gameStart = false;
    bool popupActive = true;
};

}  // namespace roam
