/*
 * Keeps the figures of enabled colliders in a Box2D dynamic tree and answers which lie near an
 * area. Add and MarkStale only put an entry on a waiting list; CatchUp, which both Survey and
 * Search run first, rebuilds the waiting figures and their places in the tree. Survey also caches
 * body, root and listeners, and Search trusts the cached body only while the scene revision is the
 * one surveyed.
 */
#include "platform/physics/collider_index.h"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <tuple>

#include "platform/physics/body.h"
#include "platform/physics/collision_listener.h"
#include "platform/scene/scenes.h"

namespace roam {
namespace {

b2AABB ToBox2d(const Rect& box) { return {{box.min.x, box.min.y}, {box.max.x, box.max.y}}; }

// Serial settles the order of two colliders on one object, which share both depth and instance id.
auto DepthOrder(const ColliderEntry* entry) {
    const Object& object = *entry->collider->object;
    return std::tuple(object.Position().z, object.InstanceId(), entry->serial);
}

/// What Box2D's tree calls for each proxy near the area.
struct Gatherer {
    const b2DynamicTree& tree;
    LayerMask layers;
    const ColliderIndex::Test& test;
    /// Whether each entry's body is as the last Survey found it, which spares a search for it.
    bool surveyed;
    ColliderIndex::Found found;

    bool QueryCallback(int proxy) {
        const auto& entry = *static_cast<const ColliderEntry*>(tree.GetUserData(proxy));
        if ((layers & LayerBit(entry.collider->object->Layer())) != 0 && test(entry)) {
            // The cached pointer is read only while the hierarchy is as surveyed; otherwise the
            // body is looked up afresh, since the old one may no longer be the right one.
            const Body* body = surveyed ? entry.body : entry.collider->AttachedBody().Get();
            if (!body || body->IsEnabled()) found.push_back(&entry);
        }
        // True tells the tree to go on; false would end the query at this proxy.
        return true;
    }
};

}  // namespace

ColliderIndex::ColliderIndex() : tree(std::make_unique<b2DynamicTree>()) {}

ColliderIndex::~ColliderIndex() = default;

ColliderEntry& ColliderIndex::Add(Collider& collider) {
    // Map nodes do not move, so the address can be kept in staleEntries and as the proxy's user
    // data until Remove.
    ColliderEntry& entry = entries[++lastSerial];
    entry.collider = &collider;
    entry.serial = lastSerial;
    MarkStale(entry);
    // The new entry has no root or body yet, so the next Survey must run even if the scene
    // revision has not moved.
    surveyedRevision.reset();
    return entry;
}

void ColliderIndex::Remove(ColliderEntry& entry) {
    if (entry.stale) std::erase(staleEntries, &entry);
    if (entry.proxy != ColliderEntry::kNoProxy) tree->DestroyProxy(entry.proxy);
    // The key is copied, because entry.serial goes away with the node being erased.
    entries.erase(uint64_t{entry.serial});
}

void ColliderIndex::MarkStale(ColliderEntry& entry) {
    if (!entry.stale) staleEntries.push_back(&entry);
    entry.stale = true;
}

void ColliderIndex::CatchUp() {
    for (ColliderEntry* entry : staleEntries) {
        entry->stale = false;
        const Vec2 was = entry->figure.Bounds().Center();
        entry->figure = Figure(entry->collider->LocalOutline(), entry->collider->object->WorldTransform());
        entry->placement = ++lastPlacement;
        const b2AABB box = ToBox2d(entry->figure.Bounds());
        // A figure without pieces has no proxy, so no search finds it until a later change gives
        // it some.
        if (entry->figure.Pieces().empty()) {
            if (entry->proxy != ColliderEntry::kNoProxy) tree->DestroyProxy(entry->proxy);
            entry->proxy = ColliderEntry::kNoProxy;
        } else if (entry->proxy == ColliderEntry::kNoProxy) {
            entry->proxy = tree->CreateProxy(box, entry);
        } else {
            // Told which way it went, the tree widens its box that way, and what keeps moving is sorted in again less
            // often.
            const Vec2 moved = entry->figure.Bounds().Center() - was;
            tree->MoveProxy(entry->proxy, box, b2Vec2(moved.x, moved.y));
        }
    }
    staleEntries.clear();
}

void ColliderIndex::Survey() {
    CatchUp();
    if (surveyedRevision == Scenes::Revision()) return;
    // What nothing has changed around since the last survey keeps its body and listeners.
    const std::optional<uint64_t> since = std::exchange(lastSurvey, Scenes::Revision());
    surveyedRevision = lastSurvey;
    for (auto& [serial, entry] : entries) {
        // With a last survey at 40, a root whose subtree last changed at 38 is skipped and one at
        // 43 is looked at again. A new entry has no root and is never skipped.
        if (since && entry.root && entry.root->SubtreeRevision() <= *since) continue;
        entry.root = entry.collider->object->Root();
        entry.body = entry.collider->AttachedBody().Get();
        entry.listened = entry.collider->object->Find<CollisionListener>() ||
                         (entry.body && entry.body->object->Find<CollisionListener>());
    }
}

ColliderIndex::Found ColliderIndex::Search(const Rect& area, LayerMask layers, const Test& test) {
    CatchUp();
    Gatherer gatherer{*tree, layers, test, surveyedRevision == Scenes::Revision(), {}};
    tree->Query(&gatherer, ToBox2d(area));
    std::ranges::sort(gatherer.found, {}, DepthOrder);
    return std::move(gatherer.found);
}

}  // namespace roam
