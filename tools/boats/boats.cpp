#include "boats/boats.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <future>
#include <set>
#include <unordered_map>

namespace roam::boats {
namespace {

using CellMask = uint64_t;  ///< Bit row x 6 + column for each covered cell.
using State = uint64_t;     ///< Each piece's place along its axis, three bits a piece.

constexpr int kBitsPerPiece = 3;
constexpr size_t kMostPieces = 64 / kBitsPerPiece;

CellMask CellsOf(const Piece& piece) {
    CellMask cells = 0;
    for (int i = 0; i < piece.length; ++i) {
        const int row = piece.row + (piece.vertical ? i : 0);
        const int column = piece.column + (piece.vertical ? 0 : i);
        cells |= CellMask{1} << (row * kSize + column);
    }
    return cells;
}

/// The pieces' fixed sides, and what each place along its axis covers, so that a search handles only States.
class Search {
public:
    explicit Search(const Board& board) : pieces(board) {
        for (const Piece& piece : pieces) {
            std::vector<CellMask> places;
            for (int place = 0; place + piece.length <= kSize; ++place) {
                Piece moved = piece;
                (piece.vertical ? moved.row : moved.column) = place;
                places.push_back(CellsOf(moved));
            }
            cellsAt.push_back(std::move(places));
        }
    }

    State Encode(const Board& board) const {
        State state = 0;
        for (size_t i = 0; i < board.size(); ++i) state |= State(Place(board[i])) << (i * kBitsPerPiece);
        return state;
    }

    Board Decode(State state) const {
        Board board = pieces;
        for (size_t i = 0; i < board.size(); ++i)
            (board[i].vertical ? board[i].row : board[i].column) = PlaceIn(state, i);
        return board;
    }

    bool Solved(State state) const { return PlaceIn(state, 0) == kGoalColumn; }

    /// Calls `visit(next, move)` for every state that one drag reaches.
    template <typename Visit>
    void ForEachMove(State state, Visit&& visit) const {
        CellMask occupied = 0;
        for (size_t i = 0; i < pieces.size(); ++i) occupied |= cellsAt[i][PlaceIn(state, i)];
        for (size_t i = 0; i < pieces.size(); ++i) {
            const int from = PlaceIn(state, i);
            const CellMask others = occupied & ~cellsAt[i][from];
            const State without = state & ~(State{7} << (i * kBitsPerPiece));
            for (const int step : {-1, 1}) {
                for (int to = from + step; to >= 0 && to < int(cellsAt[i].size()) && !(cellsAt[i][to] & others);
                     to += step) {
                    visit(without | State(to) << (i * kBitsPerPiece), Move{int(i), to - from});
                }
            }
        }
    }

private:
    static int Place(const Piece& piece) { return piece.vertical ? piece.row : piece.column; }
    static int PlaceIn(State state, size_t piece) { return int(state >> (piece * kBitsPerPiece) & 7); }

    Board pieces;
    std::vector<std::vector<CellMask>> cellsAt;
};

/// A small generator of our own, so that the levels do not change with the standard library.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed) {}
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// 0 to n - 1.
    int Below(int n) { return int(Next() % uint64_t(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint64_t state;
};

struct Band {
    int firstMinimum;
    int lastMinimum;
};
/// Easy, medium and hard, each band beginning about where the one before ends.
constexpr Band kBands[kDifficulties] = {{2, 8}, {8, 14}, {14, 22}};

/// A component larger than this is passed over: it would take long to search, and small ones make fine levels.
constexpr size_t kMostStates = 20'000;
constexpr int kFewestPieces = 6;
constexpr int kMostPiecesTried = 16;

Board RandomBoard(Random& random, int pieceCount) {
    Board board{{kGoalRow, random.Below(kGoalColumn - 1), false, 2}};
    CellMask occupied = CellsOf(board[0]);
    for (int tries = 0; int(board.size()) < pieceCount && tries < 400; ++tries) {
        Piece piece{0, 0, random.Chance(55), random.Chance(30) ? 3 : 2};
        const int along = random.Below(kSize - piece.length + 1);
        const int across = random.Below(kSize);
        piece.row = piece.vertical ? along : across;
        piece.column = piece.vertical ? across : along;
        // A boat across the goal's row could never let it out.
        if (!piece.vertical && piece.row == kGoalRow) continue;
        if (const CellMask cells = CellsOf(piece); !(cells & occupied)) {
            occupied |= cells;
            board.push_back(piece);
        }
    }
    // In reading order, so that one board is always written one way.
    std::sort(board.begin() + 1, board.end(),
              [](const Piece& a, const Piece& b) { return a.row * kSize + a.column < b.row * kSize + b.column; });
    return board;
}

/// Every board that drags can reach from one board, with each one's fewest drags to the exit.
class Component {
public:
    explicit Component(const Board& start) : search(start), start(search.Encode(start)) {}

    /// The most drags that any board of it needs; -1 when none gets out, or when it is too large to search.
    int Explore() {
        states = {start};
        index = {{start, 0}};
        for (size_t i = 0; i < states.size(); ++i) {
            if (states.size() > kMostStates) return -1;
            search.ForEachMove(states[i], [&](State next, Move) {
                if (index.emplace(next, int(states.size())).second) states.push_back(next);
            });
        }
        // Drags can be taken back, so the distance to the nearest solved board is a search outward from all of them.
        distance.assign(states.size(), -1);
        std::deque<int> frontier;
        for (size_t i = 0; i < states.size(); ++i) {
            if (search.Solved(states[i])) {
                distance[i] = 0;
                frontier.push_back(int(i));
            }
        }
        int most = -1;
        while (!frontier.empty()) {
            const int at = frontier.front();
            frontier.pop_front();
            most = std::max(most, distance[at]);
            search.ForEachMove(states[at], [&](State next, Move) {
                const int found = index.at(next);
                if (distance[found] < 0) {
                    distance[found] = distance[at] + 1;
                    frontier.push_back(found);
                }
            });
        }
        return most;
    }

    /// One of the boards that need exactly `drags`, after Explore.
    Board At(int drags, Random& random) const {
        std::vector<State> found;
        for (size_t i = 0; i < states.size(); ++i) {
            if (distance[i] == drags) found.push_back(states[i]);
        }
        std::ranges::sort(found);  // The search's order is fixed already; this keeps the choice plain.
        return search.Decode(found.at(size_t(random.Below(int(found.size())))));
    }

private:
    Search search;
    State start;
    std::vector<State> states;
    std::unordered_map<State, int> index;
    std::vector<int> distance;
};

std::string CellList(const Board& board) {
    std::string text;
    for (const Piece& piece : board) {
        if (!text.empty()) text += ',';
        text += std::to_string(piece.row * kSize + piece.column) + '-' + (piece.vertical ? '1' : '0') + '-' +
                std::to_string(piece.length);
    }
    return text;
}

/// The same for one board however its pieces are listed.
std::string Key(Board board) {
    std::sort(board.begin() + 1, board.end(),
              [](const Piece& a, const Piece& b) { return a.row * kSize + a.column < b.row * kSize + b.column; });
    return CellList(board);
}

int ReadInt(std::string_view text, bool& ok) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    ok = ok && error == std::errc{} && end == text.data() + text.size();
    return value;
}

std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == text.npos) return parts;
        start = end + 1;
    }
}

}  // namespace

bool IsValid(const Board& board) {
    if (board.empty() || board.size() > kMostPieces || board[0].vertical || board[0].length != 2 ||
        board[0].row != kGoalRow) {
        return false;
    }
    CellMask occupied = 0;
    for (const Piece& piece : board) {
        const int end = (piece.vertical ? piece.row : piece.column) + piece.length;
        if (piece.length < 2 || piece.length > 3 || piece.row < 0 || piece.column < 0 || end > kSize ||
            (piece.vertical ? piece.column : piece.row) >= kSize) {
            return false;
        }
        if (CellsOf(piece) & occupied) return false;
        occupied |= CellsOf(piece);
    }
    return true;
}

bool IsSolved(const Board& board) { return !board.empty() && board[0].column == kGoalColumn; }

Board Apply(Board board, const Move& move) {
    Piece& piece = board.at(size_t(move.piece));
    (piece.vertical ? piece.row : piece.column) += move.cells;
    return board;
}

std::optional<std::vector<Move>> Solve(const Board& board) {
    if (!IsValid(board)) return std::nullopt;
    const Search search(board);
    struct Step {
        State from;
        Move move;
    };
    const State start = search.Encode(board);
    std::unordered_map<State, Step> came{{start, {start, {}}}};
    std::deque<State> frontier{start};
    while (!frontier.empty()) {
        const State at = frontier.front();
        frontier.pop_front();
        if (search.Solved(at)) {
            std::vector<Move> moves;
            for (State s = at; s != start; s = came.at(s).from) moves.push_back(came.at(s).move);
            std::ranges::reverse(moves);
            return moves;
        }
        search.ForEachMove(at, [&](State next, Move move) {
            if (came.emplace(next, Step{at, move}).second) frontier.push_back(next);
        });
    }
    return std::nullopt;
}

std::string FormatLine(const Board& board, int difficulty, int index, int minimum) {
    const std::string cells = CellList(board);
    uint32_t hash = 2166136261u;
    for (const char c : cells) hash = (hash ^ uint8_t(c)) * 16777619u;
    // Five letters, so that the minimum before them reads plainly.
    std::string id;
    for (int i = 0; i < 5; ++i, hash /= 26) id += char('a' + hash % 26);
    return std::to_string(difficulty) + '-' + std::to_string(index) + '-' + std::to_string(minimum) + id + ':' + cells;
}

std::optional<Line> ParseLine(std::string_view line) {
    const auto fields = SplitOn(line, ':');
    if (fields.size() < 2 || fields[0].size() <= 5) return std::nullopt;
    const auto head = SplitOn(fields[0].substr(0, fields[0].size() - 5), '-');
    bool ok = head.size() >= 3;
    Line level;
    level.minimum = ok ? ReadInt(head[2], ok) : 0;
    std::string_view pieces = fields[1];
    while (!pieces.empty() && (pieces.back() < '0' || pieces.back() > '9')) pieces.remove_suffix(1);
    for (const std::string_view entry : SplitOn(pieces, ',')) {
        const auto parts = SplitOn(entry, '-');
        if (parts.size() != 3) return std::nullopt;
        const int cell = ReadInt(parts[0], ok);
        level.board.push_back({cell / kSize, cell % kSize, ReadInt(parts[1], ok) == 1, ReadInt(parts[2], ok)});
    }
    if (!ok || !IsValid(level.board)) return std::nullopt;
    return level;
}

int TargetMinimum(int difficulty, int index) {
    const Band& band = kBands[difficulty];
    return band.firstMinimum + index * (band.lastMinimum - band.firstMinimum + 1) / kLevelsPerDifficulty;
}

std::vector<Line> Generate(uint64_t seed, int threads) {
    struct Candidate {
        Board start;
        int most = -1;
    };
    const auto examine = [seed](uint64_t number) {
        Random random(seed ^ (number * 0x9E3779B97F4A7C15ull));
        Candidate candidate{RandomBoard(random, kFewestPieces + int(number % (kMostPiecesTried - kFewestPieces + 1)))};
        Component component(candidate.start);
        candidate.most = component.Explore();
        return candidate;
    };

    // Components are examined in batches on all threads, then given out in their fixed order: each fills the
    // hardest level still open that it can, so the result does not depend on the threads.
    const int count = kDifficulties * kLevelsPerDifficulty;
    std::vector<Line> lines(static_cast<size_t>(count));
    std::vector<bool> filled(static_cast<size_t>(count));
    std::set<std::string> seen;
    int open = count;
    constexpr int kBatch = 512;
    for (uint64_t first = 0; open > 0; first += kBatch) {
        std::vector<Candidate> batch(kBatch);
        std::vector<std::future<void>> workers;
        std::atomic<int> next = 0;
        for (int t = 0; t < std::max(1, threads); ++t) {
            workers.push_back(std::async(std::launch::async, [&] {
                for (int i; (i = next++) < kBatch;) batch[size_t(i)] = examine(first + uint64_t(i));
            }));
        }
        for (auto& worker : workers) worker.get();

        for (size_t i = 0; i < batch.size() && open > 0; ++i) {
            if (batch[i].most < 1) continue;
            int level = -1, drags = 0;
            for (int l = count - 1; l >= 0; --l) {
                const int wanted = TargetMinimum(l / kLevelsPerDifficulty, l % kLevelsPerDifficulty);
                if (!filled[size_t(l)] && wanted <= batch[i].most && wanted > drags) {
                    level = l;
                    drags = wanted;
                }
            }
            if (level < 0) continue;
            Component component(batch[i].start);
            component.Explore();
            Random pick(seed ^ (first + i));
            Board board = component.At(drags, pick);
            if (!seen.insert(Key(board)).second) continue;
            lines[size_t(level)] = {std::move(board), drags};
            filled[size_t(level)] = true;
            --open;
        }
    }
    return lines;
}

}  // namespace roam::boats
