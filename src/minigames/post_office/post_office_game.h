#pragma once

#include "core/singleton.h"
#include "minigames/framework/minigame.h"

namespace roam {

/// The post office. What the pause popup touches of it.
class PostOfficeGame : public Singleton<PostOfficeGame>, public Minigame {
public:
    void SeatsReady(MinigameStartPopup&) override {}
    AfterResults AfterSoloResults() const override { return AfterResults::Leave; }
    bool Resumed(const MinigameExitPopup& popup) override;

    enum class gameState { DRAW = 4 };

    gameState currentState{};
};

}  // namespace roam
