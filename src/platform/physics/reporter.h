#pragma once

#include "platform/physics/collider_index.h"
#include "platform/physics/layer_matrix.h"

namespace roam {

/// Two colliders that touch, seen from the side that is told.
struct Meeting {
    Ref<Collider> own;
    Ref<Collider> other;
};

/// Tells listeners how what touches them differs from the step before.
class Reporter {
public:
    /// `contacts` are the solid colliders that touched in this step, each pair from both sides.
    void Report(ColliderIndex& index, const LayerMatrix& layers, std::vector<Meeting> contacts);
    /// Reports the exits of a collider that is being destroyed, while it can still be looked at.
    void ReportEnd(Collider& collider);

private:
    void ReportOverlaps(const std::vector<Meeting>& now);
    void ReportContacts(std::vector<Meeting> now);

    std::vector<Meeting> overlaps;
    std::vector<Meeting> touching;
};

}  // namespace roam
