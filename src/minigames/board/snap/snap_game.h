#pragma once

#include <vector>

#include "core/singleton.h"

namespace roam {

class Label;

/// The card-matching game. What the lobby and the popups touch of it.
class SnapGame : public Singleton<SnapGame> {
public:
    enum class gamePhase { START, DECK_SELECTION, PLAYERONE, PLAYERTWO, CHECKRESULTS, END };

    gamePhase phase = gamePhase::START;
    bool popupActive = true;
    bool computerPlayer = false;
    Ref<Label> playerName;
    Ref<Label> enemyName;
    std::vector<Ref<Object>> playerChatButtons;
};

}  // namespace roam
