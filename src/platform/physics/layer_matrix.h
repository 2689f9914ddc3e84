#pragma once

#include <array>

#include "platform/physics/physics.h"

namespace roam {

/// Which layers meet, in triggers and in contacts. Queries go by their own mask instead.
class LayerMatrix {
public:
    /// From physics.yaml. Throws ContentError.
    static LayerMatrix Load();

    LayerMask MetBy(int layer) const { return ~apart[layer]; }

private:
    std::array<LayerMask, 32> apart{};
};

}  // namespace roam
