#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace roam {

/// How a value travels to a key from the one before.
enum class Ease : unsigned char {
    Linear,
    Smooth,   ///< Slow at both ends.
    In,       ///< Starts slowly, as in a fall.
    Out,      ///< Arrives slowly.
    Back,     ///< Overshoots once.
    Windup,   ///< Draws back before it goes.
    Bounce,   ///< Lands like a dropped ball.
    Elastic,  ///< Swings about the key.
    Step,     ///< Waits, then jumps.
};

/// The easing that content calls `name` ("back"), if there is one.
std::optional<Ease> EaseNamed(std::string_view name);

/// The share of the way covered at `progress` (0..1). Some easings leave 0..1 in between.
float Eased(Ease ease, float progress);

/// One number over time. It holds its first key before it and its last key after it, exactly.
struct Curve {
    struct Key {
        float time = 0;  ///< Seconds.
        float value = 0;
        Ease ease = Ease::Smooth;
    };

    std::vector<Key> keys;  ///< In time order; never empty.

    float At(float time) const;
};

}  // namespace roam
