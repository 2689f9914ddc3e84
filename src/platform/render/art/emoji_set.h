#pragma once

#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace roam {

class Picture;

/// The installed emoji set. Its file is large, so it is read once for the places of its drawings and kept open, and
/// each drawing is read from it on demand.
class EmojiSet {
public:
    EmojiSet();

    /// About a unit high, standing on the origin. Null for an unknown name.
    std::shared_ptr<Picture> Find(const std::string& name) const;

private:
    struct Span {
        size_t begin = 0;
        size_t size = 0;
    };

    mutable std::ifstream file;
    mutable std::mutex reading;  ///< Find is const, so it may be asked from more than one thread.
    std::unordered_map<std::string, Span> bodies;
};

}  // namespace roam
