/*
 * Checks the rules of connect four on bare boards, without a scene: finding fours, dropping chips,
 * and how the computer scores and picks its columns. Draw turns a picture into a board, and the
 * rules are then asked about that board. For the computer's choice the path is ColumnScores, which
 * gives a value for each column, and then Candidates, which keeps the columns good enough to play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/board/match4/match4_rules.h"

namespace roam::match4 {
namespace {

// These are the digits used in the pictures too: 1 is a chip of the computer, 0 one of the human.
constexpr int kComputer = 1;
constexpr int kHuman = 0;

/// A board drawn top row first, as it stands: '.' empty, digits the colours.
Board Draw(const std::vector<std::string>& picture) {
    // An empty picture has no first line to measure, so it becomes a board without columns.
    const int cols = picture.empty() ? 0 : static_cast<int>(picture[0].size());
    Board board = EmptyBoard(cols, kRows);
    for (int line = 0; line < static_cast<int>(picture.size()); ++line) {
        const int row = static_cast<int>(picture.size()) - 1 - line;
        for (int col = 0; col < cols; ++col) {
            if (picture[line][col] != '.') board[col][row] = picture[line][col] - '0';
        }
    }
    return board;
}

struct LineCase {
    const char* name;
    std::vector<std::string> picture;
    int color;
    bool four;
};

TEST(Match4Rules, FindsFourAlongEveryLineAndNoFewer) {
    // The failing cases each lack one thing: six chips split by a gap, a four of the colour not
    // asked for, and a diagonal whose second chip is the other colour. The corner case needs the
    // search to reach the last column and the top row.
    const LineCase cases[] = {
        {"row", {".......", ".......", ".......", ".......", ".......", "..0000."}, 0, true},
        {"column", {".......", ".......", "1......", "1......", "1......", "1......"}, 1, true},
        {"rising", {".......", ".......", "...0...", "..01...", ".011...", "0111..."}, 0, true},
        {"falling", {".......", ".......", "0......", "10.....", "110....", "1110..."}, 0, true},
        {"three only", {".......", ".......", ".......", ".......", ".......", "000.000"}, 0, false},
        {"other colour", {".......", ".......", ".......", ".......", ".......", "..1111."}, 0, false},
        {"broken diagonal", {".......", ".......", "...0...", "..01...", ".111...", "0111..."}, 0, false},
        {"top right corner", {"...1111", "...0000", "...1111", "...0000", "...1111", "...0000"}, 1, true},
    };
    for (const LineCase& test : cases) {
        EXPECT_EQ(HasFour(Draw(test.picture), test.color), test.four) << test.name;
    }
}

TEST(Match4Rules, MarksEveryChipOfALongLineAndTellsAFullBoard) {
    const Board five = Draw({".......", ".......", ".......", ".......", "1101...", "00000.."});
    // The floor holds five in a row and all five are marked, not just four. The row above, 1101,
    // has no four and stays unmarked.
    const auto marked = LineCells(five);
    for (int col = 0; col < 7; ++col) EXPECT_EQ(marked[col][0], col < 5) << col;
    for (int col = 0; col < 7; ++col) EXPECT_FALSE(marked[col][1]) << col;

    const Board full = Draw({"0011001", "1100110", "0011001", "1100110", "0011001", "1100110"});
    EXPECT_TRUE(IsFull(full));
    EXPECT_FALSE(HasFour(full, 0));
    EXPECT_FALSE(HasFour(full, 1));
    EXPECT_FALSE(IsFull(five));
    // Column 3 is full, and columns 7 and -1 do not exist; all give -1. Column 0 of the other
    // board holds two chips, so the next one lands in row 2.
    EXPECT_EQ(DropRow(full, 3), -1);
    EXPECT_EQ(DropRow(five, 0), 2);
    EXPECT_EQ(DropRow(five, 7), -1);
    EXPECT_EQ(DropRow(five, -1), -1);
}

struct ChoiceCase {
    const char* name;
    std::vector<std::string> picture;
    std::vector<int> columns;  ///< What the computer's first moves may choose.
};

TEST(Match4Rules, TheComputerTakesAWinAndBlocksALoss) {
    const ChoiceCase cases[] = {
        {"its own row", {".......", ".......", ".......", ".......", "000....", "111.00."}, {3}},
        {"its own column", {".......", ".......", "......1", "......1", "0.....1", "00..0.0"}, {6}},
        {"blocks a row", {".......", ".......", ".......", ".......", ".......", "000.11."}, {3}},
        {"blocks a column", {".......", ".......", ".......", "...0...", "...0..1", "...0.11"}, {3}},
        {"blocks a diagonal", {".......", ".......", ".......", "..01...", ".011...", "0110..."}, {3}},
        {"wins rather than blocks", {".......", ".......", ".......", ".......", ".......", "111.000"}, {3}},
    };
    for (const ChoiceCase& test : cases) {
        const std::vector<int> scores = ColumnScores(Draw(test.picture), kComputer, kHuman);
        // With 0 moves and margin 0 only the best columns remain, so a single expected column
        // means that it beat all the others.
        const std::vector<int> picked = Candidates(scores, 0, 0);
        EXPECT_EQ(picked, test.columns) << test.name;
    }
}

TEST(Match4Rules, ScoresWinsFullColumnsAndWidensLater) {
    const Board nearly = Draw({"0......", "1......", "0......", "1......", "0.....0", "111...0"});
    const std::vector<int> scores = ColumnScores(nearly, kComputer, kHuman);
    // Column 0 is filled to the top and gets the mark for a full column, while column 3 completes
    // 111 on the floor.
    EXPECT_EQ(scores[0], kFullColumn);
    EXPECT_EQ(scores[3], kWinningScore);
    // A reply that makes four for the human costs 100 at most.
    const Board threat = Draw({".......", ".......", ".......", ".......", ".......", "000.11."});
    const std::vector<int> threatened = ColumnScores(threat, kComputer, kHuman);
    for (int col = 0; col < 7; ++col) {
        if (col != 3) {
            // Each column but 3 lets the human complete 000 in the next move, so it must lie more
            // than 50 below the block.
            EXPECT_LT(threatened[col], threatened[3] - 50) << col;
        }
    }
    // Margin 0 keeps the best only, even late; the widest takes every column within it.
    const std::vector<int> even = {5, 5, 3, -120, kFullColumn, 5, 0};
    // The margin counts from 6 on, and at 5 it is still ignored. With 129 the limit is 5 - 129 =
    // -124, so even -120 is taken, but a full column never is.
    EXPECT_EQ(Candidates(even, 6, 0), (std::vector<int>{0, 1, 5}));
    EXPECT_EQ(Candidates(even, 6, 129), (std::vector<int>{0, 1, 2, 3, 5, 6}));
    EXPECT_EQ(Candidates(even, 5, 129), (std::vector<int>{0, 1, 5}));
}

TEST(Match4Rules, ValuesPairsWithAPlayableEnd) {
    // One pair of the computer's on the floor, open at both ends.
    const Board pair = Draw({".......", ".......", ".......", ".......", ".......", "..11..."});
    EXPECT_GT(PositionValue(pair, kComputer, kHuman), 0);
    // Swapping the two sides turns the value's sign, so neither colour is favoured, and an empty
    // board is worth 0.
    EXPECT_EQ(PositionValue(pair, kHuman, kComputer), -PositionValue(pair, kComputer, kHuman));
    EXPECT_EQ(PositionValue(EmptyBoard(7), kComputer, kHuman), 0);
}

}  // namespace
}  // namespace roam::match4
