#pragma once

#include "core/singleton.h"

namespace roam {

/// The post office. What the pause popup touches of it.
class PostOfficeGame : public Singleton<PostOfficeGame> {
public:
    enum class gameState { DRAW = 4 };

    gameState currentState{};
};

}  // namespace roam
