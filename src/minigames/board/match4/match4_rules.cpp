/*
 * Works out the rules and the computer's judgement on plain boards of colours, with no scene
 * objects and no state kept between calls. LineCells and HasFour find lines, and DropRow gives the
 * cell where a chip would land. ColumnScores plays each computer move and each reply on copies of
 * the board and values the results with PositionValue. Candidates then narrows the scores to the
 * columns worth choosing from.
 */
#include "minigames/board/match4/match4_rules.h"

#include <algorithm>
#include <array>

namespace roam::match4 {
namespace {

constexpr int kCarefulMoves = 6;  ///< Computer moves of a round that take only the best columns.
// The four directions of a line; the other four are these reversed.
constexpr std::array<std::array<int, 2>, 4> kLines = {{{1, 0}, {0, 1}, {1, 1}, {-1, 1}}};

// Cells off the board read as empty, so a run of a colour ends at the edge without a bounds check
// of its own.
int At(const Board& board, int col, int row) { return OnBoard(board, col, row) ? board[col][row] : kEmpty; }

bool Playable(const Board& board, int col, int row) {
    // Empty alone is not enough: the cell must be on the bottom row or rest on a chip, so that the
    // next chip there would stay.
    return OnBoard(board, col, row) && board[col][row] == kEmpty && (row == 0 || board[col][row - 1] != kEmpty);
}

// What one chip adds in one direction, to its own side.
int Neighbour(const Board& board, int x, int y, int dx, int dy) {
    // Looks one step ahead and up to two steps behind. With own chips in columns 2 and 3 of an
    // otherwise empty bottom row, each sees the other ahead and a playable cell behind, for 8
    // apiece. With a third in column 4, the middle one has own chips on both sides and a playable
    // cell beyond, for 14 each way.
    const int own = board[x][y];
    if (!OnBoard(board, x + dx, y + dy)) return 0;
    const int next = board[x + dx][y + dy];
    const int bx = x - dx;
    const int by = y - dy;
    if (next == kEmpty) return OnBoard(board, bx, by) && Playable(board, bx, by) ? 1 : 0;
    if (next != own) return 0;
    if (!OnBoard(board, bx, by)) return 4;
    const int behind = board[bx][by];
    if (behind == kEmpty) return Playable(board, bx, by) ? 8 : 5;
    if (behind != own) return 4;
    const int fx = x - 2 * dx;
    const int fy = y - 2 * dy;
    if (OnBoard(board, fx, fy) && board[fx][fy] == kEmpty) return Playable(board, fx, fy) ? 14 : 7;
    return 6;
}

}  // namespace

Board EmptyBoard(int cols, int rows) { return Board(std::max(cols, 0), std::vector<int>(std::max(rows, 0), kEmpty)); }

bool OnBoard(const Board& board, int col, int row) {
    return col >= 0 && col < static_cast<int>(board.size()) && row >= 0 && row < static_cast<int>(board[col].size());
}

// Searches from the bottom, so a column with rows 0 to 2 filled gives 3. A full column and one off
// the board both give -1.
int DropRow(const Board& board, int col) {
    if (col < 0 || col >= static_cast<int>(board.size())) return -1;
    for (int row = 0; row < static_cast<int>(board[col].size()); ++row) {
        if (board[col][row] == kEmpty) return row;
    }
    return -1;
}

bool HasFour(const Board& board, int color) {
    // Off the board also reads as empty, so a search for kEmpty could find a line made of cells
    // beyond the edge.
    if (color == kEmpty) return false;
    for (int x = 0; x < static_cast<int>(board.size()); ++x) {
        for (int y = 0; y < static_cast<int>(board[x].size()); ++y) {
            for (const auto& [dx, dy] : kLines) {
                int run = 0;
                while (run < kLine && At(board, x + run * dx, y + run * dy) == color) ++run;
                if (run == kLine) return true;
            }
        }
    }
    return false;
}

std::vector<std::vector<bool>> LineCells(const Board& board) {
    std::vector<std::vector<bool>> marked;
    for (const auto& column : board) marked.emplace_back(column.size(), false);
    for (int x = 0; x < static_cast<int>(board.size()); ++x) {
        for (int y = 0; y < static_cast<int>(board[x].size()); ++y) {
            const int color = board[x][y];
            // Empty cells must be skipped: the run below has no upper limit and, with cells off
            // the board reading as empty, would not stop at the edge.
            if (color == kEmpty) continue;
            for (const auto& [dx, dy] : kLines) {
                int run = 1;
                while (At(board, x + run * dx, y + run * dy) == color) ++run;
                if (run < kLine) continue;
                // The whole run is marked, even when longer than needed. Five in a row in columns
                // 1 to 5 are all marked from column 1; the run of three that starts at column 3 is
                // too short and adds nothing.
                for (int step = 0; step < run; ++step) marked[x + step * dx][y + step * dy] = true;
            }
        }
    }
    return marked;
}

bool IsFull(const Board& board) {
    return std::ranges::all_of(board,
                               [](const auto& column) { return std::ranges::find(column, kEmpty) == column.end(); });
}

int PositionValue(const Board& board, int computer, int human) {
    int value = 0;
    for (int x = 0; x < static_cast<int>(board.size()); ++x) {
        for (int y = 0; y < static_cast<int>(board[x].size()); ++y) {
            const int cell = board[x][y];
            // The computer's chips add and the player's subtract. The two bottom chips of the
            // example in Neighbour are worth 16 to the computer, or -16 if they are the player's.
            const int sign = cell == computer ? 1 : cell == human ? -1 : 0;
            if (sign == 0) continue;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    if (dx != 0 || dy != 0) value += sign * Neighbour(board, x, y, dx, dy);
                }
            }
        }
    }
    return value;
}

std::vector<int> ColumnScores(const Board& board, int computer, int human) {
    const int cols = static_cast<int>(board.size());
    std::vector<int> scores(cols, kFullColumn);
    for (int c = 0; c < cols; ++c) {
        const int r = DropRow(board, c);
        if (r < 0) continue;
        Board own = board;
        own[c][r] = computer;
        // A move that wins keeps this score. For the others it is the starting point of the
        // minimum below, and it also stands when the player has no reply left.
        scores[c] = kWinningScore;
        if (HasFour(own, computer)) continue;
        for (int d = 0; d < cols; ++d) {
            const int reply = DropRow(own, d);
            if (reply < 0) continue;
            Board next = own;
            next[d][reply] = human;
            int value = PositionValue(next, computer, human);
            if (HasFour(next, human)) value -= kLossPenalty;
            // The player is taken to answer with the reply worst for the computer: replies worth
            // 12, -5 and 30 leave the column at -5. A reply that makes four is lowered by
            // kLossPenalty first.
            scores[c] = std::min(scores[c], value);
        }
    }
    return scores;
}

std::vector<int> Candidates(const std::vector<int>& scores, int computerMoves, int margin) {
    int best = kFullColumn;
    for (const int score : scores) best = std::max(best, score);
    std::vector<int> picked;
    for (int c = 0; c < static_cast<int>(scores.size()); ++c) {
        // With scores 40, 35 and 10 and a margin of 6, the first six moves allow only column 0.
        // Later ones allow columns 0 and 1, as 35 is not below 34.
        const bool take = computerMoves < kCarefulMoves ? scores[c] == best : scores[c] >= best - margin;
        if (take) picked.push_back(c);
    }
    return picked;
}

}  // namespace roam::match4
