// roam-boats [--threads N] FILE: makes the boat puzzle's levels and writes them to FILE, one line a level and no line
// feed after the last, as the game reads them. The threads change only how long it takes.
// roam-boats --drags LINE CELL FILE: prints the fewest moves of line LINE of FILE as the drags of a play-through, on a
// board whose cell (0, 0) is centred on the world's origin and whose cells are CELL wide.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "boats/boats.h"

namespace {
/// Changing it changes every level.
constexpr uint64_t kSeed = 20261229;
constexpr unsigned kMostThreads = 8;

/// The world point at the middle of a piece, its cells `cell` wide, row 0 of the text at the top of the board.
std::string WorldPoint(const roam::boats::Piece& piece, double cell, int cellsMoved) {
    const double half = double(piece.length - 1) / 2;
    const double x = piece.column + (piece.vertical ? 0 : half + cellsMoved);
    const double y = roam::boats::kSize - 1 - piece.row - (piece.vertical ? half + cellsMoved : 0);
    std::ostringstream text;
    text << '@' << x * cell << ',' << y * cell;
    return text.str();
}

int PrintDrags(int line, double cell, const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::string text;
    for (int i = 0; i <= line && std::getline(file, text); ++i) {
        if (i < line) text.clear();
    }
    const auto level = roam::boats::ParseLine(text);
    const auto moves = level ? roam::boats::Solve(level->board) : std::nullopt;
    if (!moves) {
        std::cerr << "roam-boats: line " << line << " of " << path << " is no level that can be solved\n";
        return 1;
    }
    roam::boats::Board board = level->board;
    for (const roam::boats::Move& move : *moves) {
        const roam::boats::Piece& piece = board[size_t(move.piece)];
        std::cout << "drag " << WorldPoint(piece, cell, 0) << " to " << WorldPoint(piece, cell, move.cells)
                  << " 0.6\nwait 0.3\n";
        board = roam::boats::Apply(board, move);
    }
    return 0;
}

constexpr const char* kUsage = "usage: roam-boats [--threads N] FILE | --drags LINE CELL FILE\n";

bool AsksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) {
        std::cout << kUsage
                  << "Makes the boat puzzle's levels into FILE, or prints the drags that solve line LINE of FILE.\n";
        return 0;
    }
    if (argc == 5 && std::string_view(argv[1]) == "--drags") {
        return PrintDrags(std::atoi(argv[2]), std::atof(argv[3]), argv[4]);
    }
    int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
    if (argc == 4 && std::string_view(argv[1]) == "--threads") {
        threads = std::clamp(std::atoi(argv[2]), 1, int(kMostThreads));
        argv += 2;
        argc -= 2;
    }
    // A FILE that starts with "-" is an option mistyped, not a name to write.
    if (argc != 2 || std::string_view(argv[1]).starts_with("-")) {
        std::cerr << kUsage;
        return 2;
    }
    const auto lines = roam::boats::Generate(kSeed, threads);
    const std::string temporary = std::string(argv[1]) + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int difficulty = int(i) / roam::boats::kLevelsPerDifficulty;
            const int index = int(i) % roam::boats::kLevelsPerDifficulty;
            if (i > 0) file << '\n';
            file << roam::boats::FormatLine(lines[i].board, difficulty, index, lines[i].minimum);
        }
        if (!file.flush()) {
            std::cerr << "roam-boats: cannot write " << temporary << "\n";
            return 1;
        }
    }
    std::rename(temporary.c_str(), argv[1]);
    return 0;
}
