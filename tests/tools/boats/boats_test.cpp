/*
 * Tests the solver, the one-line level format and the level file that the game reads. Small boards
 * with known answers check Solve and Apply first, and the format is checked by reading, refusing
 * and writing back lines. The last test then uses both on each built level, to confirm its stated
 * minimum and that no board comes twice.
 */
#include <gmock/gmock.h>

#include <set>

#include "boats/boats.h"
#include "platform/resources/content.h"

namespace roam::boats {
namespace {

/// The goal boat at column 0 of its row, then the pieces given.
Board GoalAnd(std::vector<Piece> others, int goalColumn = 0) {
    // A piece is row, column, whether it stands upright, and length. The goal boat goes first, a
    // place that the sorting of levels below leaves untouched.
    Board board{{kGoalRow, goalColumn, false, 2}};
    board.insert(board.end(), others.begin(), others.end());
    return board;
}

TEST(BoatSolver, FindsTheFewestDrags) {
    struct Case {
        const char* what;
        Board board;
        int drags;
    };
    // The truck {0, 3, true, 3} covers rows 0 to 2 of column 3 and so blocks the goal's row.
    // Dragging it down to rows 3 to 5 and then the goal out makes 2. A car on row 3, columns 2 and
    // 3, has to move before that, which makes 3. A second truck below fills the column, so neither
    // can move.
    const Case cases[] = {
        {"an open row", GoalAnd({}), 1},
        {"already out", GoalAnd({}, kGoalColumn), 0},
        {"a truck standing in the way that can go down", GoalAnd({{0, 3, true, 3}}), 2},
        {"a car that must first make room for the truck", GoalAnd({{0, 3, true, 3}, {3, 2, false, 2}}), 3},
        {"a truck that cannot leave the row", GoalAnd({{0, 3, true, 3}, {3, 3, true, 3}}), -1},
    };
    for (const Case& c : cases) {
        const auto moves = Solve(c.board);
        EXPECT_EQ(moves ? int(moves->size()) : -1, c.drags) << c.what;
        if (!moves) continue;
        Board board = c.board;
        for (const Move& move : *moves) board = Apply(board, move);
        // Replaying the moves catches a list that has the right length but does not lead out.
        EXPECT_TRUE(IsSolved(board) && IsValid(board)) << c.what;
    }
}

TEST(BoatLevelLine, IsReadAsTheGameReadsIt) {
    // The minimum is the number that opens the third field, here 12. Each piece is cell, direction
    // and length, with six cells to a row: 13 is row 2, column 1, and direction 1 is upright. The
    // carriage return at the end is accepted.
    const auto line = ParseLine("1-7-12abqfz:13-0-2,4-1-3,0-0-3\r");
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->minimum, 12);
    EXPECT_EQ(line->board, (Board{{2, 1, false, 2}, {0, 4, true, 3}, {0, 0, false, 3}}));

    // Among the refused are a missing field, an upright goal boat, two pieces on cell 12, and a
    // piece of length 2 from cell 5, which would run past the right edge.
    for (const char* bad : {"", "1-7-12ab3f0", "1-12ab3f0:12-0-2", "1-7-12ab3f0:12-1-2", "1-7-12ab3f0:12-0-2,3-0-4",
                            "1-7-12ab3f0:12-0-2,12-1-2", "1-7-12ab3f0:12-0-2,5-0-2", "1-7-x2ab3f0:12-0-2"}) {
        EXPECT_FALSE(ParseLine(bad).has_value()) << bad;
    }
    const Board board = GoalAnd({{0, 3, true, 3}, {4, 1, false, 3}});
    const auto again = ParseLine(FormatLine(board, 2, 199, 5));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->board, board);
    EXPECT_EQ(again->minimum, 5);
}

/// The levels that the build made: each is solved again here, by a plain search from the board as given.
TEST(BoatLevels, AreAllSolvableInTheirMinimumAndDifferent) {
    const auto text = Content::Read("boatrush_puzzles.txt");
    ASSERT_TRUE(text.has_value());
    // The loop below would count an empty line after a final line break.
    ASSERT_FALSE(text->ends_with('\n'));
    std::vector<std::string> lines;
    for (size_t start = 0, end; start <= text->size(); start = end + 1) {
        // The last line has no break, so find gives npos and min brings it back to the end of the
        // text; start then passes the size and the loop stops.
        end = std::min(text->find('\n', start), text->size());
        lines.push_back(text->substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), size_t(kDifficulties * kLevelsPerDifficulty));

    std::set<std::string> boards;
    int before = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto level = ParseLine(lines[i]);
        ASSERT_TRUE(level.has_value()) << "line " << i << ": " << lines[i];
        const auto moves = Solve(level->board);
        ASSERT_TRUE(moves.has_value()) << lines[i];
        EXPECT_EQ(int(moves->size()), level->minimum) << lines[i];
        EXPECT_GT(level->minimum, 0) << lines[i];
        // Harder within each band, and each band beginning about where the one before ends.
        if (i % kLevelsPerDifficulty > 0) {
            EXPECT_GE(level->minimum, before) << lines[i];
        }
        before = level->minimum;
        Board sorted = level->board;
        // Pieces after the goal are put in order of their cell, so two levels that list the same
        // pieces differently count as the same board.
        std::sort(sorted.begin() + 1, sorted.end(),
                  [](const Piece& a, const Piece& b) { return a.row * kSize + a.column < b.row * kSize + b.column; });
        // The other fields are all zero, so the text depends on the board alone.
        EXPECT_TRUE(boards.insert(FormatLine(sorted, 0, 0, 0)).second) << "twice: " << lines[i];
    }
}

}  // namespace
}  // namespace roam::boats
