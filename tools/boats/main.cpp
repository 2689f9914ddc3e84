// roam-boats [--threads N] FILE: makes the boat puzzle's levels and writes them to FILE, one line a level and no line
// feed after the last, as the game reads them. The threads change only how long it takes.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "boats/boats.h"

namespace {
/// Changing it changes every level.
constexpr uint64_t kSeed = 20261229;
constexpr unsigned kMostThreads = 8;
}  // namespace

int main(int argc, char** argv) {
    int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
    if (argc == 4 && std::string_view(argv[1]) == "--threads") {
        threads = std::clamp(std::atoi(argv[2]), 1, int(kMostThreads));
        argv += 2;
        argc -= 2;
    }
    if (argc != 2) {
        std::cerr << "usage: roam-boats [--threads N] FILE\n";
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
