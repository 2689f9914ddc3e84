#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace roam {

class Picture;

/// The installed emoji set. Its file is large, so only the places of its drawings are kept, and each is read on demand.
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

    std::unordered_map<std::string, Span> bodies;
};

}  // namespace roam
