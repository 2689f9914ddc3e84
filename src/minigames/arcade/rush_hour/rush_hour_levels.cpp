/*
 * Turns stored text into checked puzzle data and does the arithmetic for sliding and rating.
 * ParseLevel cuts a line with Split, reads its parts with Number, and lets FromText turn cells
 * counted from the top into anchors with y counted from the bottom. The functions keep no state
 * between calls. While a piece is dragged, FreeSpan gives its bounds and SnapStart the cell where
 * it comes to rest. The result of StepsMaxFor is the `stepsMax` that StarsFor and LastStepFor work
 * from.
 */
#include "minigames/arcade/rush_hour/rush_hour_levels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace roam::rush_hour {
namespace {

// kBoardSize is the highest index, 5, so a row has six cells; the board is square, so this also
// counts the rows.
constexpr int kColumns = kBoardSize + 1;
constexpr size_t kIdLength = 5;  ///< The characters of the first field after its numbers.

// Gives at least one part, even for empty text, so callers may read the first part unchecked.
// Neighbouring separators give empty parts: "a,,b" makes three. The parts are views into `text`
// and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number that fits an int: "12x", " 12" and an empty text all give
    // nothing.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// A piece as the text gives it, by its top-left cell with row 0 at the top; nothing when it lies off the board.
std::optional<Piece> FromText(int cell, int direction, int length) {
    if (cell < 0 || cell >= kColumns * kColumns || (direction != 0 && direction != 1) || (length != 2 && length != 3)) {
        return std::nullopt;
    }
    const int row = cell / kColumns, column = cell % kColumns;
    const bool vertical = direction == 1;
    // Stops a piece from running past the edge: length 3 from column 4 gives 7, more than 6.
    if ((vertical ? row : column) + length > kColumns) return std::nullopt;
    Piece piece{.vertical = vertical, .length = length};
    if (vertical) {
        piece.x = column;
        // Row 0 is y 5, so the cell under the top one is 4 - row for both lengths. Cell 14 with
        // length 3 is row 2, column 2: the anchor is y 2 and the piece covers y 1 to 3.
        piece.y = kBoardSize - 1 - row;  // The lower cell, or the middle one of three.
    } else {
        piece.x = column + (length == 3 ? 1 : 0);
        piece.y = kBoardSize - row;
    }
    return piece;
}

}  // namespace

std::vector<std::array<int, 2>> Piece::Cells() const {
    std::vector<std::array<int, 2>> cells;
    for (int i = 0; i < length; ++i) {
        const int along = Start() + i;
        cells.push_back(vertical ? std::array{x, along} : std::array{along, y});
    }
    return cells;
}

std::vector<std::string> SplitLevels(std::string_view text) {
    // Text with "\r\n" endings keeps a '\r' on its lines, which ParseLevel trims from the piece
    // list.
    std::vector<std::string_view> lines = Split(text, '\n');
    if (lines.size() <= 1) lines = Split(text, '\r');
    return {lines.begin(), lines.end()};
}

std::optional<LevelLine> ParseLevel(std::string_view line) {
    const std::vector<std::string_view> fields = Split(line, ':');
    // The length check must come before the cut below, where a shorter field would make the
    // unsigned subtraction wrap. "3-7-12abcde" is cut to "3-7-12", so the minimum is 12.
    if (fields.size() < 2 || fields[0].size() < kIdLength) return std::nullopt;
    const std::vector<std::string_view> head = Split(fields[0].substr(0, fields[0].size() - kIdLength), '-');
    if (head.size() < 3) return std::nullopt;
    LevelLine level;
    level.minimum = std::max(0, Number(head[2]).value_or(0));

    std::string_view list = fields[1];
    while (!list.empty() && (list.back() < '0' || list.back() > '9')) list.remove_suffix(1);
    bool taken[kColumns][kColumns] = {};
    bool first = true;
    for (const std::string_view entry : Split(list, ',')) {
        // Cleared before any `continue`, so only the first entry can be the goal boat. When it is
        // passed over, `hasGoal` stays false and the next entry is not tried in its place.
        const bool isFirst = std::exchange(first, false);
        const std::vector<std::string_view> parts = Split(entry, '-');
        if (parts.size() != 3) continue;
        const std::optional<int> cell = Number(parts[0]), direction = Number(parts[1]), length = Number(parts[2]);
        const std::optional<Piece> piece =
            cell && direction && length ? FromText(*cell, *direction, *length) : std::nullopt;
        if (!piece) continue;
        if (isFirst && (piece->vertical || piece->length != 2)) continue;
        const auto cells = piece->Cells();
        // Cells are marked only after the whole piece has passed, so a rejected piece blocks
        // nothing that follows.
        if (std::ranges::any_of(cells, [&](const auto& c) { return taken[c[0]][c[1]]; })) continue;
        for (const auto& c : cells) taken[c[0]][c[1]] = true;
        if (isFirst) level.hasGoal = true;
        level.pieces.push_back(*piece);
    }
    return level;
}

// The thresholds rise, so the first one not reached ends the list. A vertical two-cell piece on
// level 35 passes 0, 10 and 30 and gets codes 3, 5 and 7; the horizontal one gets 2, 4 and 6.
std::vector<int> CodeVariants(const Piece& piece, int absoluteLevel) {
    // Later levels bring more kinds of boat and animal; the first levels keep to one of each size.
    static constexpr int kTwoCellFrom[] = {0, 10, 30, 50};
    static constexpr int kThreeCellFrom[] = {0, 20, 40, 60};
    static constexpr int kTwoCellCodes[] = {2, 4, 6, 16};
    static constexpr int kThreeCellCodes[] = {8, 10, 12, 14};
    const bool three = piece.length == 3;
    std::vector<int> codes;
    for (int i = 0; i < 4; ++i) {
        if (absoluteLevel < (three ? kThreeCellFrom : kTwoCellFrom)[i]) break;
        codes.push_back((three ? kThreeCellCodes : kTwoCellCodes)[i] + (piece.vertical ? 1 : 0));
    }
    return codes;
}

Progress ParseProgress(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text, ',');
    const auto read = [&](size_t index, int most) {
        return index < parts.size() ? std::clamp(Number(parts[index]).value_or(0), 0, most) : 0;
    };
    Progress progress;
    // The highest difficulty is one below the count, so the value read can index `solved`.
    progress.difficulty = read(0, kDifficulties - 1);
    for (int d = 0; d < kDifficulties; ++d) progress.solved[d] = read(d + 1, kLevelsPerDifficulty);
    return progress;
}

std::string FormatProgress(const Progress& progress) {
    std::string text = std::to_string(progress.difficulty);
    for (const int solved : progress.solved) text += ',' + std::to_string(solved);
    return text;
}

std::vector<int> ParseStars(std::string_view text, size_t levels) {
    std::vector<int> stars(levels, 0);
    for (size_t i = 0; i < levels && i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') stars[i] = std::min(text[i] - '0', kMostStars);
    }
    return stars;
}

std::string FormatStars(const std::vector<int>& stars) {
    std::string text;
    // The clamp keeps each level to a single character, which ParseStars relies on to match
    // position and level.
    for (const int star : stars) text += static_cast<char>('0' + std::clamp(star, 0, kMostStars));
    return text;
}

int StepsMaxFor(int minimum) { return minimum * 3 + 3; }

int LastStepFor(int stepsMax, int stars) {
    // The third star lasts while at least two thirds remain, the second while one third does.
    const float share = stars >= 3 ? 0.66f : 0.33f;
    // Uses the same shares and rounding as StarsFor, and the two must change together. With a
    // minimum of 10, stepsMax is 33: the third star needs 22 moves left, so it lasts to move 11,
    // and the second needs 11, so it lasts to move 22.
    return stepsMax - static_cast<int>(std::ceil(static_cast<float>(stepsMax) * share));
}

int StarsFor(int stepsMax, int steps) {
    const int remaining = stepsMax - steps;
    if (remaining < static_cast<int>(std::ceil(static_cast<float>(stepsMax) * 0.33f))) return 1;
    if (remaining < static_cast<int>(std::ceil(static_cast<float>(stepsMax) * 0.66f))) return 2;
    return 3;
}

Span FreeSpan(float start, int length, int boardSize, const std::function<bool(int)>& free) {
    // A piece between cells touches one cell more than its length: start 1.4 with length 2 covers
    // 1 to 3.
    Span span{static_cast<int>(std::floor(start)), static_cast<int>(std::ceil(start)) + length - 1};
    // Clamped before the loops, so `free` is asked only about cells on the board.
    span.low = std::clamp(span.low, 0, boardSize);
    span.high = std::clamp(span.high, 0, boardSize);
    while (span.low > 0 && free(span.low - 1)) --span.low;
    while (span.high < boardSize && free(span.high + 1)) ++span.high;
    return span;
}

int SnapStart(float start, int previous, int length, int boardSize) {
    const float below = std::floor(start);
    const float part = start - below;
    int cell = static_cast<int>(below);
    // A start of 2.5 goes to 3 when dragged up from 1, and to 2 when dragged down from 4.
    if (part > 0.5f || (part == 0.5f && start > static_cast<float>(previous))) ++cell;
    // `boardSize` is the highest index, so a three-cell piece on the 6 x 6 board starts at 3 at
    // most.
    return std::clamp(cell, 0, boardSize + 1 - length);
}

}  // namespace roam::rush_hour
