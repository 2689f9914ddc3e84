#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/minigame_table.h"

namespace roam {

/// How a game ended for the local player.
struct MinigameEnd {
    int score = 0;
    bool multi = false;  ///< Played with others in a room.
    bool won = false;
    std::string outcome;  ///< The reward of the game's row to pay, such as "win"; "" pays none from the row.
    std::optional<MinigameReward> reward;  ///< Paid instead of the row's when set: a reward the game works out itself.
    bool logScore = true;                  ///< False for a game that logs its score at a moment of its own.
    /// What the results screen counts up into coins where that is not the score (goals, hits); kept in the local
    /// player's row with the score.
    std::optional<int> result;
    std::string ending;    ///< Which of the row's results layouts the screen opens in; "" for the row's one layout.
    bool newBest = false;  ///< The score beat the game's record; the screen says so for a score above 0.
};

/// The game's scene woke: in solo play the analytics hear that the game started, in a room that its player waits for
/// the others.
void OpenMinigame(std::string_view game);

/// The analytics hear that a game began, as the device plays it now; `computers` when computer players stand in for
/// others, and the level for a game of levels.
void LogMinigameStart(std::string_view game, bool computers = false, int level = 0);

/// Play began with others in a room, or with the computer players that stand in for them.
void StartMinigameWithOthers(std::string_view game, bool computers);

/// The game's scene ended: the analytics hear that the game stopped.
void CloseMinigame(std::string_view game);

/// The analytics hear a game's score under the name of its row: at the finish, or at a moment of the game's own for a
/// game that finishes with `logScore` false.
void LogMinigameScore(std::string_view game, int score);

/// The one end of a game on this device: the analytics hear the score, the daily missions the result, the local
/// player's row keeps the score, and the results screen is given the reward. A game that shows its results at once
/// calls `EndMinigame` instead.
void FinishMinigame(std::string_view game, const MinigameEnd& end);

/// Opens the results screen over the running scene's game, in the layout that its row gives for `ending`, and fills
/// it from the local player's row: score, portrait, names, coins, experience and record. A game that finished without
/// a reward is shown as it played, paying what it gathered in its row.
void ShowMinigameResults(std::string_view ending = {}, bool newBest = false);

/// `FinishMinigame`, then `ShowMinigameResults` in the end's layout.
void EndMinigame(std::string_view game, const MinigameEnd& end);

}  // namespace roam
