#pragma once

#include "core/registered.h"

namespace roam {

/// What the rest of the game asks of the results screen, which ends every minigame and in the town shows a mission's
/// reward or a level-up: the minigame frame's screen (`RewardScreen`, minigames/framework/results/reward_screen.h)
/// registers as it wakes. `Current()` is the present scene's; null where it has none.
class ResultsScreen : public Registered<ResultsScreen> {
public:
    /// Showing: town markers ignore taps and Escape does not pause the minigame.
    static bool IsShown() {
        const ResultsScreen* const screen = Current();
        return screen && screen->Showing();
    }

    /// A mission's reward in the town: coins, experience and the chances of a common, rare or epic item (0..100).
    virtual void ShowMissionReward(int coins, int xp, int commonChance, int rareChance, int epicChance) = 0;

protected:
    ~ResultsScreen() = default;

    virtual bool Showing() const = 0;
};

}  // namespace roam
