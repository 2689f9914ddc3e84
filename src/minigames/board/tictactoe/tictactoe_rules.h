#pragma once

#include <array>
#include <optional>
#include <vector>

namespace roam::tictactoe {

/// The cells row by row: cells 3j to 3j + 2 are row j, cells j, j + 3 and j + 6 column j. 0 is empty, 1 player one's X
/// and 2 player two's O.
using Grid = std::array<int, 9>;

constexpr int kCells = 9;
constexpr int kEmpty = 0;

/// A line of three: the cell it is drawn from and its turn in degrees.
struct Line {
    int first = 0;
    float angle = 0;
};

bool IsCell(int cell);
/// The first line of the player's marks: rows, then columns (row j before column j), then the two diagonals.
std::optional<Line> FindLine(const Grid& grid, int player);
bool IsFull(const Grid& grid);
std::vector<int> EmptyCells(const Grid& grid);
/// The computer's cell as player two: a cell that wins beats one that blocks, a later cell an earlier one; without
/// either, `otherwise`.
int ComputerCell(Grid grid, int otherwise);

}  // namespace roam::tictactoe
