#pragma once

#include <mutex>

#include "platform/resources/asset.h"

namespace roam {

/// A baked clip: `Load<Sound>("fx/pop")` is the score `pop` of sounds/fx.yaml. It stays compressed in memory, and only
/// from the first time it is played: a scene lists many more sounds than a visit to it plays.
class Sound {
public:
    static constexpr const char* kKind = "sound";
    static std::shared_ptr<Sound> Load(const std::string& path);

    /// Seconds, at pitch 1.
    float Length() const { return length; }
    /// The clip's file. Empty should it have gone from the disk since the sound was loaded.
    std::shared_ptr<const std::string> Bytes() const;

private:
    Sound(std::string file, float length) : file(std::move(file)), length(length) {}

    std::string file;  ///< Where the bytes are read from, while they are not in memory.
    mutable std::mutex reading;
    mutable std::shared_ptr<const std::string> bytes;
    float length;
};

}  // namespace roam
