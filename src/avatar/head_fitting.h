#pragma once

#include <optional>

#include "core/character_part.h"

namespace roam {

class Skeleton;

/// Keeps a head about one size at every age, however the whole figure is scaled, and what it wears in place.
struct HeadFitting {
    struct Bone {
        float up = 0;
        float left = 0;
        float scale = 1;
    };

    Bone hat;                           ///< The head takes its scale too.
    std::optional<Bone> hair, glasses;  ///< Left out, they just keep their place on the head.

    static HeadFitting OfDoll(float scaling);
    static HeadFitting OfAvatar(AgeGroup age, float characterScale, bool onDanceFloor);

    /// To the pose of this frame only.
    void Apply(Skeleton& skeleton) const;
};

}  // namespace roam
