#pragma once

#include <functional>
#include <map>

#include "platform/physics/figure.h"
#include "platform/physics/physics.h"

class b2DynamicTree;

namespace roam {

/// What physics keeps about one enabled collider.
struct ColliderEntry {
    static constexpr int kNoProxy = -1;

    Collider* collider = nullptr;
    uint64_t serial = 0;   ///< Counts up in the order of enabling.
    int formRevision = 0;  ///< Steps on when its outline changes.

    Figure figure;  ///< In the world; out of date while `stale`.
    /// Steps on whenever the figure is made anew, so that what was found of two unchanged figures can be kept.
    uint64_t placement = 0;
    bool stale = false;
    int proxy = kNoProxy;

    /// As of the last Survey.
    Body* body = nullptr;
    bool listened = false;
    Ref<Object> root;  ///< Of the collider's object.
};

/// Every enabled collider, sorted into a tree by place. Changes are only noted, and caught up on by the next search.
class ColliderIndex {
public:
    using Found = std::vector<const ColliderEntry*>;
    using Test = std::function<bool(const ColliderEntry&)>;

    ColliderIndex();
    ~ColliderIndex();

    ColliderEntry& Add(Collider& collider);
    void Remove(ColliderEntry& entry);
    void MarkStale(ColliderEntry& entry);

    /// Brings each entry's figure, body and listeners up to date.
    void Survey();
    /// By serial.
    const std::map<uint64_t, ColliderEntry>& Entries() const { return entries; }

    /// Those near an area that pass the test, front to back. The colliders of a disabled body are left out.
    Found Search(const Rect& area, LayerMask layers, const Test& test);

private:
    void CatchUp();

    std::unique_ptr<b2DynamicTree> tree;
    std::map<uint64_t, ColliderEntry> entries;
    std::vector<ColliderEntry*> staleEntries;
    uint64_t lastSerial = 0;
    uint64_t lastPlacement = 0;
    std::optional<uint64_t> surveyedRevision;  ///< While every entry is surveyed and the hierarchy is as it was then.
    std::optional<uint64_t> lastSurvey;
};

}  // namespace roam
