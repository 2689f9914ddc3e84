#pragma once

#include "core/singleton.h"

namespace roam {

/// Soccer penalties. What the pause popup touches of it.
class SoccerGame : public Singleton<SoccerGame> {
public:
    bool popupActive = false;
    bool exitclicked = false;
};

}  // namespace roam
