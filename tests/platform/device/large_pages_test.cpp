#include "platform/device/large_pages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace roam {

/// The flags that the system keeps for the stretch of memory that holds `address`, as /proc tells them.
std::string MemoryFlags(const void* address) {
    std::ifstream maps("/proc/self/smaps");
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        if (std::istringstream range(line); range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= wanted && wanted < to;
        } else if (inside && line.starts_with("VmFlags:")) {
            return line;
        }
    }
    return "";
}

TEST(LargePages, WhatTheHeapGrowsByIsAdvised) {
    UseLargePages();
    const void* const start = sbrk(0);
    // Small blocks, as the objects of a scene are, until the heap has grown by more than one step.
    constexpr std::ptrdiff_t kGrown = 100 << 20;
    std::vector<std::unique_ptr<char[]>> blocks;
    const auto grown = [&] { return static_cast<const char*>(sbrk(0)) - static_cast<const char*>(start); };
    while (grown() < kGrown && blocks.size() < 2'000'000) blocks.emplace_back(new char[64]);
    if (grown() < kGrown) GTEST_SKIP() << "the heap is not the C library's";
    KeepHeapOnLargePages();
    for (const auto* block : {blocks[blocks.size() / 2].get(), blocks.back().get()}) {
        EXPECT_NE(MemoryFlags(block).find(" hg"), std::string::npos) << MemoryFlags(block);
    }
}

}  // namespace roam
