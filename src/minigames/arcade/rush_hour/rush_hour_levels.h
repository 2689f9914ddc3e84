#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The boat puzzle's rules that need no scene: the level lines, the saved progress and stars, the rating, and where a
/// piece may slide. Board cells are (x, y), x the column from the left and y the row from the bottom.
namespace roam::rush_hour {

constexpr int kBoardSize = 5;  ///< The highest cell index of the 6 x 6 board.
constexpr int kDifficulties = 3;
constexpr int kLevelsPerDifficulty = 200;
constexpr int kLevelsPerPage = 20;
constexpr int kPages = kLevelsPerDifficulty / kLevelsPerPage;
constexpr int kMostStars = 3;
constexpr int kGoalCode = 1;
/// Where the goal boat's anchor stands when it has reached the exit.
constexpr int kExitX = kBoardSize - 1, kExitY = 3;

/// One piece by its anchor: the left or lower cell of a two-cell piece, the middle one of a three-cell piece.
struct Piece {
    int x = 0;
    int y = 0;
    bool vertical = false;
    int length = 2;

    /// The lowest cell along its axis.
    int Start() const { return (vertical ? y : x) - (length == 3 ? 1 : 0); }
    std::vector<std::array<int, 2>> Cells() const;
    bool operator==(const Piece&) const = default;
};

struct LevelLine {
    int minimum = 0;  ///< The fewest moves that solve it.
    bool hasGoal = false;
    std::vector<Piece> pieces;  ///< The goal boat first when `hasGoal`.
};

/// The lines of the level text: split on line feeds, or on carriage returns when that gives at most one line.
std::vector<std::string> SplitLevels(std::string_view text);

/// A level line, "a-b-MINIMUM" and five more characters, ":", then "cell-direction-length" for each piece, the cell
/// counted as row x 6 + column from the top-left. Nothing when it is not a level. A piece that is no valid kind, lies
/// off the board or on another piece is passed over, and so is a first piece that cannot be the goal boat.
std::optional<LevelLine> ParseLevel(std::string_view line);

/// The piece codes a piece may take on level `absoluteLevel` (level + 200 x difficulty), one of which is drawn. The
/// goal boat always has code 1.
std::vector<int> CodeVariants(const Piece& piece, int absoluteLevel);

struct Progress {
    int difficulty = 0;
    std::array<int, kDifficulties> solved{};  ///< Per difficulty, levels solved in order, 0 to 200.
};
/// "difficulty,solved0,solved1,solved2". Each number is clamped to its range; what is missing or not a number is 0.
Progress ParseProgress(std::string_view text);
std::string FormatProgress(const Progress& progress);

/// One digit of best stars per level. Cut or padded with 0 to `levels`; a character that is not a digit reads 0 and a
/// digit above 3 reads 3.
std::vector<int> ParseStars(std::string_view text, size_t levels);
std::string FormatStars(const std::vector<int>& stars);

/// The moves a level allows before it drops to one star.
int StepsMaxFor(int minimum);
/// Stars after `steps` moves: 3 while plenty remain, then 2, never below 1.
int StarsFor(int stepsMax, int steps);
/// The move counts that still keep the third and the second star.
int LastStepFor(int stepsMax, int stars);

/// Cells along a piece's axis that it may cover while it slides: its own and the free ones next to them.
struct Span {
    int low = 0;
    int high = kBoardSize;
};
/// `start` is where the piece's lowest cell stands now, between cells while it slides; `free(cell)` tells whether a
/// cell of its row or column is free of other pieces.
Span FreeSpan(float start, int length, int boardSize, const std::function<bool(int)>& free);

/// The piece's lowest cell once dropped at `start`: the nearest cell, a half cell going the way that the piece was
/// dragged from `previous`, kept on the board.
int SnapStart(float start, int previous, int length, int boardSize);

}  // namespace roam::rush_hour
