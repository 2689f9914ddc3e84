#pragma once

#include "core/singleton.h"
#include "minigames/framework/minigame.h"

namespace roam {

/// Soccer penalties. What the pause popup touches of it.
class SoccerGame : public Singleton<SoccerGame>, public Minigame {
public:
    void SeatsReady(MinigameStartPopup&) override {}
    void SetPaused(bool paused) override { popupActive = paused; }
    bool Resumed(const MinigameExitPopup&) override {
        exitclicked = false;
        return true;
    }

    bool popupActive = false;
    bool exitclicked = false;
};

}  // namespace roam
