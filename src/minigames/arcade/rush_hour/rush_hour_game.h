#pragma once

#include "core/singleton.h"

namespace roam {

class Animator;

/// The sliding-block boat puzzle. What the pause popup and the results touch of it.
class RushHourGame : public Singleton<RushHourGame> {
public:
    bool popupActive = false;
    Ref<Animator> inGameMenu;       ///< Bool "active".
    Ref<Animator> difficultyPopup;  ///< Bool "active".
    int gameState = 0;
};

}  // namespace roam
