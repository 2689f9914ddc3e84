/*
 * Holds the rules of tic-tac-toe as plain functions on a grid of nine cells, numbered row by row.
 * They keep no state, so the game can ask them at any time, and the computer's choice is found by
 * trying marks with the same line search that decides a win.
 */
#include "minigames/board/tictactoe/tictactoe_rules.h"

#include <algorithm>

namespace roam::tictactoe {
namespace {

constexpr int kPlayerOne = 1;
constexpr int kPlayerTwo = 2;

bool Three(const Grid& grid, int player, int a, int b, int c) {
    return grid[a] == player && grid[b] == player && grid[c] == player;
}

}  // namespace

bool IsCell(int cell) { return cell >= 0 && cell < kCells; }

// The line is given by its first cell and its angle. For j = 1 the row 3, 4, 5 gives cell 3 at 0
// degrees, and the column 1, 4, 7 gives cell 1 at 90.
std::optional<Line> FindLine(const Grid& grid, int player) {
    for (int j = 0; j < 3; ++j) {
        if (Three(grid, player, 3 * j, 3 * j + 1, 3 * j + 2)) return Line{3 * j, 0};
        if (Three(grid, player, j, j + 3, j + 6)) return Line{j, 90};
    }
    if (Three(grid, player, 0, 4, 8)) return Line{0, 45};
    if (Three(grid, player, 6, 4, 2)) return Line{6, -45};
    return std::nullopt;
}

bool IsFull(const Grid& grid) {
    return std::ranges::none_of(grid, [](int cell) { return cell == kEmpty; });
}

std::vector<int> EmptyCells(const Grid& grid) {
    std::vector<int> cells;
    for (int cell = 0; cell < kCells; ++cell) {
        if (grid[cell] == kEmpty) cells.push_back(cell);
    }
    return cells;
}

// The grid is a copy, so trial marks never reach the game. With X on 0 and 1 and O on 3 and 4, the
// first pass picks 2 as a block, then the second picks 5 as a win, and 5 is returned. `otherwise`
// stands when neither player can complete a line.
int ComputerCell(Grid grid, int otherwise) {
    int choice = otherwise;
    // Blocks first, then wins, so that a win found later stands over any block.
    for (const int player : {kPlayerOne, kPlayerTwo}) {
        for (const int cell : EmptyCells(grid)) {
            grid[cell] = player;
            if (FindLine(grid, player)) choice = cell;
            grid[cell] = kEmpty;
        }
    }
    return choice;
}

}  // namespace roam::tictactoe
