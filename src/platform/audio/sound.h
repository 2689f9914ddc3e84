#pragma once

#include "platform/resources/asset.h"

namespace roam {

/// A baked clip: `Load<Sound>("fx/pop")` is the score `pop` of sounds/fx.yaml. It stays compressed in memory.
class Sound {
public:
    static constexpr const char* kKind = "sound";
    static std::shared_ptr<Sound> Load(const std::string& path);

    Sound(std::shared_ptr<const std::string> bytes, float length) : bytes(std::move(bytes)), length(length) {}

    /// Seconds, at pitch 1.
    float Length() const { return length; }
    const std::shared_ptr<const std::string>& Bytes() const { return bytes; }

private:
    std::shared_ptr<const std::string> bytes;
    float length;
};

}  // namespace roam
