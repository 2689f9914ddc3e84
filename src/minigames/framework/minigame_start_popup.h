#pragma once

#include "core/singleton.h"

namespace roam {

/// A minigame's lobby.
class MinigameStartPopup : public Singleton<MinigameStartPopup> {
public:
    bool bFakeMultiplayer = false;  ///< The opponents are computer players.
    std::vector<Ref<Object>> fakeMultiCharacters;
};

}  // namespace roam
