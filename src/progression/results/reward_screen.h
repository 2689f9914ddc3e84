#pragma once

#include "core/singleton.h"

namespace roam {

/// The screen that shows what a minigame has earned.
class RewardScreen : public Singleton<RewardScreen> {
public:
    enum class State { OFF };

    static bool IsShown() { return Instance() && Instance()->currentState != State::OFF; }

    State currentState = State::OFF;
};

}  // namespace roam
