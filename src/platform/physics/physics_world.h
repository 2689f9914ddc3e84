#pragma once

#include "platform/physics/simulation.h"

namespace roam {

/// All the state behind Physics, from its Start to its Stop. Internal to physics.
struct PhysicsWorld {
    static PhysicsWorld& Get();

    LayerMatrix layers;
    ColliderIndex index;
    Simulation simulation{layers};
    Reporter reporter;
};

}  // namespace roam
