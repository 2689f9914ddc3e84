#pragma once

#include "platform/physics/reporter.h"

namespace roam {

/// Moves the bodies. Box2D's world is a mirror, brought into line with the components before each step; a scene with no
/// body pays nothing for it.
class Simulation {
public:
    explicit Simulation(const LayerMatrix& layers);
    ~Simulation();

    /// A body is dropped again when a step finds it off or gone.
    void Add(Body& body);
    /// Gives the solid colliders that touched, each pair from both sides.
    std::vector<Meeting> Step(ColliderIndex& index, float seconds);

private:
    struct Rig;
    struct Solid;
    class Mirror;

    static void Push(Rig& rig);
    static void Pull(const Rig& rig);

    std::unique_ptr<Mirror> mirror;
};

}  // namespace roam
