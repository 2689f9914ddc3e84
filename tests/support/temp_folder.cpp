/*
 * Makes a uniquely named folder among the system's temporary files, writes into it, and removes it
 * at the end. Failures to remove are ignored, while failure to make the folder throws.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace roam {

TempFolder::TempFolder() : path(std::filesystem::temp_directory_path() / "roam-test-XXXXXX") {
    // mkdtemp overwrites the six X's in place, so path then holds the real name.
    if (!mkdtemp(path.data())) throw std::runtime_error("cannot make " + path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = std::filesystem::path(path) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

void TempFolder::Clear() const {
    std::error_code ignored;
    // If the folder cannot be opened, the loop has no entries.
    for (const auto& entry : std::filesystem::directory_iterator(path, ignored))
        std::filesystem::remove_all(entry, ignored);
}

}  // namespace roam
