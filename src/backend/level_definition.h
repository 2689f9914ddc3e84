#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/resources/asset.h"

namespace roam {

template <class T>
class Type;

/// The badge of three levels in a row.
struct levelDefinition {
    static void Describe(Type<levelDefinition>& type);
    /// Levels 1 to 3 have entry 1, 4 to 6 entry 2, and so on up to the last. Null for an empty table.
    static const levelDefinition* ForLevel(const std::vector<levelDefinition>& table, int level);

    Asset<Sprite> badge_sprite;
    Color textColor;
};

}  // namespace roam
