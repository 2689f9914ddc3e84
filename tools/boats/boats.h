#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The boat puzzle's levels: a 6 x 6 board of water on which boats slide along their own axis, and the goal boat must
/// reach the right end of text row 2. This is what the build uses to make the levels and the tests to check them.
namespace roam::boats {

constexpr int kSize = 6;
constexpr int kGoalRow = 2;             ///< Counted from the top, as the level text counts.
constexpr int kGoalColumn = kSize - 2;  ///< Where the goal boat's left cell stands when the level is won.

/// One piece by its top-left cell, row 0 at the top.
struct Piece {
    int row = 0;
    int column = 0;
    bool vertical = false;
    int length = 2;

    bool operator==(const Piece&) const = default;
};

/// A board: the goal boat first, horizontal and two cells long.
using Board = std::vector<Piece>;

/// One drag: a piece slid by `cells` along its axis, right or down when positive.
struct Move {
    int piece = 0;
    int cells = 0;
};

/// True when the pieces lie on the board, overlap nowhere, and the first is the goal boat in its row.
bool IsValid(const Board& board);
bool IsSolved(const Board& board);
Board Apply(Board board, const Move& move);

/// The fewest drags that take the goal boat out, found by a breadth-first search from the board as it stands;
/// nothing when it cannot get out.
std::optional<std::vector<Move>> Solve(const Board& board);

/// A level line: "DIFFICULTY-INDEX-MINIMUM" and five characters of the board's own id, ":", then
/// "cell-direction-length" for each piece, where cell is row x 6 + column and direction 1 is vertical.
std::string FormatLine(const Board& board, int difficulty, int index, int minimum);

struct Line {
    Board board;
    int minimum = 0;
};
/// Reads a line as the game does; nothing when it is not a level.
std::optional<Line> ParseLine(std::string_view line);

constexpr int kDifficulties = 3;
constexpr int kLevelsPerDifficulty = 200;

/// The least number of drags that level `index` of `difficulty` needs: it rises through each band.
int TargetMinimum(int difficulty, int index);

/// All levels, band after band, each band in rising order of its minimum. The same seed gives the same levels.
/// `threads` only changes how long it takes.
std::vector<Line> Generate(uint64_t seed, int threads);

}  // namespace roam::boats
