#pragma once

#include <vector>

#include "core/singleton.h"
#include "minigames/framework/minigame.h"

namespace roam {

class Label;

/// The card-matching game. What the lobby and the popups touch of it.
class SnapGame : public Singleton<SnapGame>, public Minigame {
public:
    void SeatsReady(MinigameStartPopup& lobby) override;
    void MasterStart(MinigameStartPopup& lobby) override;
    void SetPaused(bool paused) override;
    int BubbleOf(const MinigameStartPopup& lobby, int seat) const override;

    enum class gamePhase { START, DECK_SELECTION, PLAYERONE, PLAYERTWO, CHECKRESULTS, END };

    gamePhase phase = gamePhase::START;
    bool popupActive = true;
    bool computerPlayer = false;
    Ref<Label> playerName;
    Ref<Label> enemyName;
    std::vector<Ref<Object>> playerChatButtons;
};

}  // namespace roam
