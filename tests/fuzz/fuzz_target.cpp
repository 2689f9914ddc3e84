#include "fuzz/fuzz_target.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/log.h"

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

Folder::Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "roam-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("no temporary folder");
    path = pattern;
}

Folder::~Folder() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

void Folder::Clear() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path, error))
        std::filesystem::remove_all(entry, error);
}

void Folder::Write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path file = std::filesystem::path(path) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace roam::fuzz
