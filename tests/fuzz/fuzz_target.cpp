#include "fuzz/fuzz_target.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/log.h"
#include "platform/storage/files.h"

namespace roam::fuzz {

void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz target failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

void FailOnLoggedErrors() {
    Log::SetLevel(Log::Level::Error);
    Log::Observe([](Log::Level level, const std::string& line) {
        if (level == Log::Level::Error) Fail(line);
    });
}

DataFolder::DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "roam-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("no temporary folder");
    path = pattern;
    Files::Open(path);
}

DataFolder::~DataFolder() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

void DataFolder::Clear() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path, error))
        std::filesystem::remove_all(entry, error);
}

}  // namespace roam::fuzz
