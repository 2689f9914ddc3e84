#pragma once

#include <string>

namespace roam {

/// A fresh folder that is removed with all it holds.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    /// Writes a file below the folder, making the folders on the way.
    void Write(const std::string& name, const std::string& bytes) const;
    /// Removes all that it holds.
    void Clear() const;

private:
    std::string path;
};

}  // namespace roam
