#include <fstream>
#include <string>

#include "platform/render/art/art_library.h"
#include "platform/resources/content.h"
#include "support/engine_test.h"

namespace roam {
namespace {

int ThreadsOfThisProcess() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Threads:")) return std::stoi(line.substr(8));
    }
    return -1;
}

// Work that an engine begins on threads of its own ends with it. A thread left at work would run on into the end of
// the program, and read what is torn down there.
TEST_F(EngineTest, WhatItPreparesOnOtherThreadsEndsWithIt) {
    engine.reset();
    const int withoutEngine = ThreadsOfThisProcess();
    Restart();
    Content::ParseAhead();
    ArtLibrary::MeasureAhead();
    ASSERT_GT(ThreadsOfThisProcess(), withoutEngine);

    engine.reset();
    EXPECT_EQ(ThreadsOfThisProcess(), withoutEngine);
}

}  // namespace
}  // namespace roam
