#pragma once

#include <optional>
#include <string_view>

namespace roam {

/// How the results screen lays out its centre and which buttons end it. A minigame's row names its layout in content
/// (`results:`), so that no layout belongs to a game. Content also opens a layout by its number: a new one goes last.
enum class ResultsLayout {
    SINGLE_SCORE,  ///< A score played alone: the score, the coins, leave or play again.
    TWO_PLAYER,    ///< One player against one opponent: win or lose.
    MULTI_PLAYER,  ///< Ranked games of up to six players; opened by the lobby's ranking.
    NO_SCORE,      ///< Something finished that has no number to show; continue.
    MADE,          ///< Something made: its coins, leave or make another.
    LEVELUP_ONLY,  ///< The town's screen: a level-up alone.
    MISSION,       ///< A mission's reward in the town.
    BUTTONS_ONLY,  ///< Something made that pays nothing and counts nothing: only leave or make another.
};

/// The layout that content names, in any case and with `-` for `_` ("single-score"); none for an unknown name.
std::optional<ResultsLayout> ResultsLayoutNamed(std::string_view name);

}  // namespace roam
