#pragma once

#include "core/singleton.h"
#include "minigames/framework/minigame.h"

namespace roam {

class Animator;

/// The sliding-block boat puzzle. What the pause popup and the results touch of it.
class RushHourGame : public Singleton<RushHourGame>, public Minigame {
public:
    void SeatsReady(MinigameStartPopup&) override {}
    AfterResults AfterSoloResults() const override { return AfterResults::Close; }
    void SetPaused(bool paused) override;
    bool Resumed(const MinigameExitPopup& popup) override;

    bool popupActive = false;
    Ref<Animator> inGameMenu;       ///< Bool "active".
    Ref<Animator> difficultyPopup;  ///< Bool "active".
    int gameState = 0;
};

}  // namespace roam
