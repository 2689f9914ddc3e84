// Runs a fuzz target over kept inputs, for a build without libFuzzer: `fuzz-NAME FILE|FOLDER...`.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_target.h"

namespace {

// The program's own name, argument 0, is skipped. A folder is searched one level deep, not into
// its subfolders.
std::vector<std::filesystem::path> Inputs(int count, char** arguments) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < count; ++i) {
        const std::filesystem::path argument = arguments[i];
        // A path that does not exist is kept too, so that main reports it as unreadable rather
        // than passing over it.
        if (!std::filesystem::is_directory(argument)) {
            inputs.push_back(argument);
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(argument)) {
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        }
    }
    // A folder is listed in no fixed order; sorting makes each run replay alike.
    std::ranges::sort(inputs);
    return inputs;
}

}  // namespace

int main(int count, char** arguments) {
    const std::vector<std::filesystem::path> inputs = Inputs(count, arguments);
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    for (const auto& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        // The iterators bypass the stream's state, so it is a failed opening that shows here.
        if (!file.good() && !file.eof()) {
            std::fprintf(stderr, "cannot read %s\n", input.c_str());
            return 1;
        }
        // Printed before the call: if the target aborts, the last line names the input.
        std::fprintf(stderr, "%s\n", input.c_str());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::fprintf(stderr, "%zu inputs replayed\n", inputs.size());
    return 0;
}
