/*
 * Checks the rules of the boat puzzle that need no scene: reading level lines, choosing piece
 * variants, reading and writing saved progress and stars, rating a solution, and sliding a piece
 * along its row. Most tests feed small tables of input and expected output to free functions. The
 * last level test reads the built puzzle file and compares the game's parser with the generator's
 * own, so the two must agree on the text format and on how cells are numbered.
 */
#include "minigames/arcade/rush_hour/rush_hour_levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "boats/boats.h"
#include "platform/resources/content.h"

namespace roam::rush_hour {
namespace {

using Cells = std::vector<std::array<int, 2>>;

TEST(RushHourLevels, PiecesCoverTheCellsOfTheirText) {
    // A piece is written as first cell, direction and length. Cells are numbered from the top
    // left, six to a row, while y counts up from the bottom: cell 12 is row 2, column 0, so x is 0
    // and y is 5 - 2 = 3.
    const std::optional<LevelLine> level = ParseLevel("0-0-10abcde:12-0-2,4-1-3,19-0-3,0-1-2");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->minimum, 10);
    EXPECT_TRUE(level->hasGoal);
    ASSERT_EQ(level->pieces.size(), 4u);
    EXPECT_EQ(level->pieces[0].Cells(), (Cells{{0, 3}, {1, 3}}));
    EXPECT_EQ(level->pieces[1].Cells(), (Cells{{4, 3}, {4, 4}, {4, 5}}));
    // The anchor of a three-cell piece is its middle cell. Cell 4 with direction 1 runs down from
    // y 5 to y 3, so the anchor is (4, 4).
    EXPECT_EQ(level->pieces[1], (Piece{4, 4, true, 3}));
    EXPECT_EQ(level->pieces[2], (Piece{2, 2, false, 3}));
    // With two cells the anchor is the lower one, or the left one when the piece lies flat: here y
    // 5 and 4 are covered and the anchor is at 4.
    EXPECT_EQ(level->pieces[3], (Piece{0, 4, true, 2}));
}

TEST(RushHourLevels, PiecesOffTheBoardOrOnAnotherArePassedOver) {
    struct Case {
        const char* pieces;
        size_t kept;
    };
    // Each entry starts with a valid goal boat, so a count of 1 means that the second piece was
    // passed over without spoiling the level. The last entry shows that a line ending after the
    // last number does no harm.
    const Case cases[] = {
        {"12-0-2,36-0-2", 1},  // Past the last cell.
        {"12-0-2,-1-0-2", 1},  // Before the first.
        {"12-0-2,5-0-2", 1},   // Its second cell would be off the right edge.
        {"12-0-2,4-0-3", 1},   // So would its third.
        {"12-0-2,30-1-2", 1},  // Below the bottom row.
        {"12-0-2,24-1-3", 1},  // Its third cell below the bottom row.
        {"12-0-2,0-2-2", 1},   // No such direction.
        {"12-0-2,0-0-4", 1},   // No such length.
        {"12-0-2,13-1-2", 1},  // On the goal boat.
        {"12-0-2,0-0", 1},     // Not three numbers.
        {"12-0-2,a-0-2", 1},   // Not a number.
        {"12-0-2,0-0-2\r\n", 2},
    };
    for (const Case& each : cases) {
        const std::optional<LevelLine> level = ParseLevel(std::string("0-0-1abcde:") + each.pieces);
        ASSERT_TRUE(level) << each.pieces;
        EXPECT_EQ(level->pieces.size(), each.kept) << each.pieces;
        for (const Piece& piece : level->pieces) {
            for (const auto& [x, y] : piece.Cells()) {
                // kBoardSize is the last coordinate, not the number of cells, hence the inclusive
                // comparison.
                EXPECT_TRUE(x >= 0 && x <= kBoardSize && y >= 0 && y <= kBoardSize) << each.pieces;
            }
        }
    }
}

TEST(RushHourLevels, AFirstPieceThatCannotBeTheGoalBoatLeavesNone) {
    const std::optional<LevelLine> level = ParseLevel("0-0-1abcde:12-1-2,0-0-2");
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->hasGoal);
    // The first piece stands upright, so it cannot be the goal boat. One of the two pieces is
    // left, and the line still counts as a level.
    EXPECT_EQ(level->pieces.size(), 1u);
}

TEST(RushHourLevels, ALineWithoutItsFieldsIsNoLevel) {
    for (const char* line : {"", "0-0-1abcde", "0-1abcde:12-0-2", "abcd:12-0-2"}) {
        EXPECT_FALSE(ParseLevel(line)) << line;
    }
}

TEST(RushHourLevels, LinesSplitOnLineFeedsElseOnReturns) {
    EXPECT_EQ(SplitLevels("a\nb\nc").size(), 3u);
    EXPECT_EQ(SplitLevels("a\rb\rc").size(), 3u);
    EXPECT_EQ(SplitLevels("a").size(), 1u);
}

TEST(RushHourLevels, LaterLevelsBringMoreKinds) {
    // In these cases lying pieces get even codes and upright ones odd codes. The list grows with
    // the level: an upright pair has 3 and 5 at level 10, and 7 and 17 as well at level 50.
    const Piece two{0, 0, false, 2}, twoUp{0, 0, true, 2}, three{1, 0, false, 3}, threeUp{0, 1, true, 3};
    EXPECT_EQ(CodeVariants(two, 9), (std::vector<int>{2}));
    EXPECT_EQ(CodeVariants(twoUp, 10), (std::vector<int>{3, 5}));
    EXPECT_EQ(CodeVariants(two, 49), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(CodeVariants(twoUp, 50), (std::vector<int>{3, 5, 7, 17}));
    EXPECT_EQ(CodeVariants(three, 19), (std::vector<int>{8}));
    EXPECT_EQ(CodeVariants(threeUp, 40), (std::vector<int>{9, 11, 13}));
    EXPECT_EQ(CodeVariants(three, 599), (std::vector<int>{8, 10, 12, 14}));
}

TEST(RushHourProgress, SavedProgressIsKeptToItsRanges) {
    struct Case {
        const char* saved;
        Progress read;
    };
    // The difficulty is held to 0 to 2 and the solved counts to 0 to 200, so "3,201,-1,5" reads as
    // 2 and 200, 0, 5. A field that is no number, has a space before it or is too large for an int
    // reads as 0, a missing one too, and fields after the fourth are ignored.
    const Case cases[] = {
        {"0,7,0,0", {0, {7, 0, 0}}},      {"2,200,200,200", {2, {200, 200, 200}}},
        {"3,201,-1,5", {2, {200, 0, 5}}}, {"-7,99999999999,x,1", {0, {0, 0, 1}}},
        {"1,4", {1, {4, 0, 0}}},          {"", {0, {0, 0, 0}}},
        {"1,2,3,4,5,6", {1, {2, 3, 4}}},  {" 1,2,3,4", {0, {2, 3, 4}}},
    };
    for (const Case& each : cases) {
        const Progress progress = ParseProgress(each.saved);
        EXPECT_EQ(progress.difficulty, each.read.difficulty) << each.saved;
        EXPECT_EQ(progress.solved, each.read.solved) << each.saved;
    }
    EXPECT_EQ(FormatProgress({1, {200, 8, 0}}), "1,200,8,0");
}

TEST(RushHourProgress, SavedStarsAreCutOrPaddedToTheLevels) {
    EXPECT_EQ(FormatStars(ParseStars("0123", 6)), "012300");
    EXPECT_EQ(FormatStars(ParseStars("3333333", 3)), "333");
    // A digit above 3 is cut to 3 and a character that is no digit becomes 0, yet each keeps its
    // place, so the stars of later levels do not shift.
    EXPECT_EQ(FormatStars(ParseStars("9a-2\xff", 5)), "30020");
    EXPECT_EQ(ParseStars("", 600).size(), 600u);
    EXPECT_EQ(FormatStars({5, -1, 2}), "302");
}

TEST(RushHourRating, StarsFollowTheMovesLeft) {
    // A level of ten moves at least allows 33 before the last star.
    const int stepsMax = StepsMaxFor(10);
    EXPECT_EQ(stepsMax, 33);
    // Three stars last up to 11 moves, two up to 22, and one from 23 on, even past the limit of
    // 33.
    const std::pair<int, int> table[] = {{0, 3}, {11, 3}, {12, 2}, {22, 2}, {23, 1}, {33, 1}, {40, 1}};
    for (const auto& [steps, stars] : table) EXPECT_EQ(StarsFor(stepsMax, steps), stars) << steps;
    EXPECT_EQ(LastStepFor(stepsMax, 3), 11);
    EXPECT_EQ(LastStepFor(stepsMax, 2), 22);
}

TEST(RushHourSliding, ADropSnapsToTheNearestCellAndAHalfGoesTheWayOfTheDrag) {
    struct Case {
        float start;
        int previous;
        int length;
        int cell;
    };
    // The start is the piece's first cell, also for three cells, where the anchor is the middle
    // one. A half moves away from the previous cell: 0.5 gives 1 when coming from 0, but 0 when
    // coming from 1. The result is held on the board, so a two-cell piece at 4.6 stays at 4.
    const Case cases[] = {
        {2.0f, 2, 2, 2}, {2.3f, 2, 2, 2}, {2.5f, 2, 2, 3},  {2.99f, 2, 2, 3}, {1.7f, 2, 2, 2}, {1.5f, 2, 2, 1},
        {1.4f, 2, 2, 1}, {4.6f, 4, 2, 4}, {-0.4f, 0, 2, 0}, {3.6f, 3, 3, 3},  {0.5f, 0, 3, 1}, {0.5f, 1, 3, 0},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(SnapStart(each.start, each.previous, each.length, kBoardSize), each.cell)
            << each.start << " from " << each.previous;
    }
}

TEST(RushHourSliding, APieceMayCoverOnlyFreeWaterBesideItself) {
    // Row: cell 0 taken, 1 and 2 free, the piece on 3 and 4, 5 free.
    const auto free = [](int cell) { return cell != 0; };
    // The span gives the outermost cells that the piece may cover, not its possible starts. With
    // cells 1 to 5 and a length of 2, the start can lie from 1 to 4.
    EXPECT_EQ(FreeSpan(3, 2, kBoardSize, free).low, 1);
    EXPECT_EQ(FreeSpan(3, 2, kBoardSize, free).high, 5);
    // Between cells it holds both that it overlaps.
    EXPECT_EQ(FreeSpan(2.5f, 2, kBoardSize, free).low, 1);
    EXPECT_EQ(FreeSpan(2.5f, 2, kBoardSize, free).high, 5);
    const auto walled = [](int cell) { return cell == 2 || cell == 3; };
    // Just the piece's own two cells are free, so the span is exactly as long as the piece and
    // leaves it no room to move.
    const Span span = FreeSpan(2, 2, kBoardSize, walled);
    EXPECT_EQ(span.low, 2);
    EXPECT_EQ(span.high, 3);
}

/// The game reads every level that the build made as the generator wrote it: the same pieces on the same cells, the
/// goal boat in its row, and the minimum that the generator's search found.
TEST(RushHourLevels, TheGameReadsEveryBuiltLevelAsItWasMade) {
    const std::optional<std::string> text = Content::Read("boatrush_puzzles.txt");
    ASSERT_TRUE(text);
    const std::vector<std::string> lines = SplitLevels(*text);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kDifficulties * kLevelsPerDifficulty));
    for (const std::string& line : lines) {
        const std::optional<LevelLine> level = ParseLevel(line);
        const std::optional<boats::Line> made = boats::ParseLine(line);
        ASSERT_TRUE(level && made) << line;
        EXPECT_EQ(level->minimum, made->minimum) << line;
        ASSERT_TRUE(level->hasGoal) << line;
        EXPECT_EQ(level->pieces.front().y, kExitY) << line;
        ASSERT_EQ(level->pieces.size(), made->board.size()) << line;
        // Compared as sets of cells, because the two parsers describe a piece differently: one by
        // its anchor, the other by its first row and column.
        std::set<std::array<int, 2>> ours, theirs;
        for (const Piece& piece : level->pieces) {
            for (const auto& cell : piece.Cells()) ours.insert(cell);
        }
        for (const boats::Piece& piece : made->board) {
            for (int i = 0; i < piece.length; ++i) {
                const int row = piece.row + (piece.vertical ? i : 0), column = piece.column + (piece.vertical ? 0 : i);
                // Rows of the generator count down from the top, so row 2 becomes y 3 on a board
                // whose last coordinate is 5.
                theirs.insert({column, kBoardSize - row});
            }
        }
        EXPECT_EQ(ours, theirs) << line;
    }
}

}  // namespace
}  // namespace roam::rush_hour
