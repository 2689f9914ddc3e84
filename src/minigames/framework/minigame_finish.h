#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "minigames/framework/minigame_table.h"

namespace roam {

/// How a game ended for the local player.
struct MinigameEnd {
    int score = 0;
    bool multi = false;  ///< Played with others in a room.
    bool won = false;
    std::string outcome;  ///< The reward of the game's row to pay, such as "win"; "" pays none from the row.
    std::optional<MinigameReward> reward;  ///< Paid instead of the row's when set: a reward the game works out itself.
    bool logScore = true;                  ///< False for a game that logs its score at a moment of its own.
};

/// The one end of a game on this device: the analytics hear the score, the daily missions the result, and the results
/// screen is given the reward. The game then opens the screen in its layout.
void FinishMinigame(std::string_view game, const MinigameEnd& end);

}  // namespace roam
