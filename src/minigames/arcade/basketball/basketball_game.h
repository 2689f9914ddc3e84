#pragma once

#include "core/singleton.h"

namespace roam {

/// Basketball. What the lobby and the popups touch of it.
class BasketballGame : public Singleton<BasketballGame> {
public:
    enum class phase {
        PRE_START,
        START,
        SPAWN,
        INPUT,
        WAIT,
        THROW,
        WAITFORSPAWN,
        END,
        RESULTS,
        RESULTS_WAIT,
        RESTART,
        DISCONNECT
    };

    bool gameStart = false;
    bool popupActive = false;
    bool disconnected = false;
    phase gamePhase = phase::PRE_START;
    Ref<Object> timeBoard;
    Ref<Object> info;
    int currentLevel = 0;
};

}  // namespace roam
