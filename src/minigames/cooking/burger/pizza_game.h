#pragma once

#include "core/singleton.h"
#include "minigames/framework/minigame.h"

namespace roam {

/// The burger-stacking game. What the pause popup touches of it.
class PizzaGame : public Singleton<PizzaGame>, public Minigame {
public:
    void SeatsReady(MinigameStartPopup&) override {}
    /// Opening the pause popup does not hold the game, but going on lets it go all the same.
    void SetPaused(bool paused) override {
        if (!paused) popupActive = false;
    }

    bool popupActive = false;
};

}  // namespace roam
