#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/results_layout.h"

namespace roam {

/// What the results screen pays: coins, experience, and the chances in percent of a common, rare and epic item.
struct MinigameReward {
    int coin = 0;
    int xp = 0;
    int common = 0;
    int rare = 0;
    int epic = 0;
};

/// One game's row of the minigame table, the YAML files of content/minigames/.
struct MinigameRow {
    std::string game;   ///< Its name in lower case, as the catalogue's minigame characters name it.
    std::string scene;  ///< "" for a game still to come.
    int seats = 1;
    bool lobby = true;
    int characters = 0;                                          ///< 0: nothing to pick.
    std::string mission;                                         ///< "" when it counts for no daily mission.
    std::string analytics;                                       ///< "" when it logs no score.
    std::map<std::string, MinigameReward, std::less<>> rewards;  ///< By outcome, such as "win" or "place1".
    int tokensMin = 0;                                           ///< Pass tokens come from this score on; 0 gives none.
    int tokensPer = 1;
    int tokensEach = 0;
    float bonus = 1;       ///< The results screen counts the result up by this factor.
    bool countUp = false;  ///< The results screen counts the score up in its centre.
    /// The results screen's layout by the ending that the game names; a row with one layout has it under "".
    std::map<std::string, ResultsLayout, std::less<>> results;
    std::string title;          ///< What a shared room calls it when one player asks the other to play; "" for "game".
    bool atTable = false;       ///< Two who sit down opposite each other at the town's card table play it.
    bool firstMission = false;  ///< The first daily mission of a new player is to play it.
    bool doorGrows = true;      ///< The way in of a game played alone grows with the town's zoom, as a building's does.

    /// The reward of an outcome; none for one that the row does not list.
    std::optional<MinigameReward> Reward(std::string_view outcome) const;
    /// The friendship pass tokens that a score earns.
    int PassTokens(int score) const;
    /// The results screen's layout for an ending of the game: its own, else the row's one layout; none for a row
    /// without results.
    std::optional<ResultsLayout> Layout(std::string_view ending) const;
};

/// The minigame table: for each game its scene, seats, lobby, characters and rewards. Every file of
/// content/minigames/ adds rows, so that a game comes with a row of its own; a name given twice is bad content.
class MinigameTable {
public:
    /// The row of a game, by its name in any case; none for a game without one. Throws ContentError on bad content.
    static std::optional<MinigameRow> Find(std::string_view game);
    /// The row of the game that a scene plays; none for a scene that is no game's.
    static std::optional<MinigameRow> OfScene(std::string_view scene);
    /// The first row that sets that flag of a row, such as `atTable`; none when no row does.
    static std::optional<MinigameRow> FirstWith(bool MinigameRow::*flag);
};

}  // namespace roam
