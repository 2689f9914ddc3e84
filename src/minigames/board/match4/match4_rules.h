#pragma once

#include <vector>

namespace roam::match4 {

/// A board by [column][row], row 0 at the bottom; -1 is an empty cell, anything else the colour of its chip.
using Board = std::vector<std::vector<int>>;

constexpr int kEmpty = -1;
constexpr int kRows = 6;
constexpr int kLine = 4;  ///< Chips in a row that win a round.
constexpr int kWinningScore = 100;
constexpr int kFullColumn = -1000;
constexpr int kLossPenalty = 100;

Board EmptyBoard(int cols, int rows = kRows);
bool OnBoard(const Board& board, int col, int row);
/// The lowest empty row of the column, or -1 when it is full or off the board.
int DropRow(const Board& board, int col);
/// Whether some line of four holds `color`.
bool HasFour(const Board& board, int color);
/// Every cell that belongs to a run of four or more of one colour, as [column][row] flags.
std::vector<std::vector<bool>> LineCells(const Board& board);
bool IsFull(const Board& board);

/// The value of a position to the computer: its pairs and open ends, less the human's.
int PositionValue(const Board& board, int computer, int human);
/// Each column's score for the computer's next chip: 100 for a win, else the worst the human's reply leaves, and
/// -1000 for a full column.
std::vector<int> ColumnScores(const Board& board, int computer, int human);
/// The columns the computer may choose among: those at the best score in the first six moves of a round, and later
/// those within `margin` of it.
std::vector<int> Candidates(const std::vector<int>& scores, int computerMoves, int margin);

}  // namespace roam::match4
