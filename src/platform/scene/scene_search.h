#pragma once

#include <algorithm>
#include <optional>

#include "platform/scene/scenes.h"

namespace roam {

/// What `Scenes::FindAll<T>()` finds, kept from one call to the next and searched again only below the roots that
/// have changed since: what peers, passers-by and popups bring comes and goes at the end of the tree, while the rest
/// of a furnished scene stays as it was.
template <class T>
class SceneSearch {
public:
    const std::vector<Ref<T>>& All() {
        const uint64_t now = Scenes::Revision();
        if (revision == now) return found;
        const std::optional<uint64_t> since = std::exchange(revision, now);
        std::vector<Root> kept = std::exchange(roots, {});
        auto next = kept.begin();  // The roots keep their order.
        found.clear();
        for (const auto& child : Scenes::Top().OwnedChildren()) {
            if (!child->IsActive()) continue;
            Root& root = roots.emplace_back(Root{child.get(), {}});
            const bool same = since && child->SubtreeRevision() <= *since;
            const auto old = same ? std::ranges::find(next, kept.end(), root.object, &Root::object) : kept.end();
            if (old != kept.end()) {
                root.found = std::move(old->found);
                next = old + 1;
            } else {
                root.found = child->template FindAllInChildren<T>();
            }
            found.insert(found.end(), root.found.begin(), root.found.end());
        }
        return found;
    }

private:
    struct Root {
        const Object* object;
        std::vector<Ref<T>> found;
    };

    std::optional<uint64_t> revision;
    std::vector<Root> roots;
    std::vector<Ref<T>> found;
};

}  // namespace roam
