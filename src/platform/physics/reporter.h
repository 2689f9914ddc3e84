#pragma once

#include <utility>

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

    /// Whether two figures overlapped when they were last tested, as they were placed then.
    struct Verdict {
        std::pair<uint64_t, uint64_t> serials;  ///< Of the collider told and the other.
        uint64_t ownPlacement = 0;
        uint64_t otherPlacement = 0;
        bool overlaps = false;
    };

private:
    std::vector<Meeting> FindOverlaps(ColliderIndex& index, const LayerMatrix& layers);
    void ReportOverlaps(const std::vector<Meeting>& now);
    void ReportContacts(std::vector<Meeting> now);

    std::vector<Meeting> overlaps;
    std::vector<Meeting> touching;
    std::vector<Verdict> verdicts;  ///< Of the last step, in order of their colliders.
};

}  // namespace roam
