/*
 * Searches the object tree by path and by component type. Path searches match whole names,
 * downward from an object or outward through its parents. Type searches share a ComponentFilter,
 * which remembers its answer for each component type, so First and Collect can often decide from
 * the noted type indices without reading the component.
 */
#include <algorithm>

#include "platform/lists.h"
#include "platform/scene/type_info.h"

namespace roam {

bool detail::ComponentFilter::Accepts(Component& component) const {
    constexpr signed char kUnknown = -1;
    const int index = component.GetType().index;
    // With 5 answers and index 7, the list grows to 8 and the new entries start as unknown, so the
    // test runs once per type.
    if (index >= Count(answers)) answers.resize(index + 1, kUnknown);
    if (answers[index] == kUnknown) answers[index] = test(&component);
    return answers[index];
}

Ref<Object> Object::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    for (const auto& child : children) {
        if (child->name != path.substr(0, slash)) continue;
        if (slash == path.npos) return child.get();
        // Siblings may share a name, so a "door" without a "handle" does not end the search for
        // "door/handle"; the next "door" is tried.
        if (const Ref<Object> found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Object::PathEndsWith(std::string_view pathEnd) const {
    if (!pathEnd.ends_with(name)) return false;
    pathEnd.remove_suffix(name.size());
    if (pathEnd.empty()) return true;
    // For "fridge/door", the name "door" is stripped and the parent is asked about "fridge". The
    // slash check keeps an object "door" from matching "bigdoor".
    return pathEnd.back() == '/' && Parent() && parent->PathEndsWith(pathEnd.substr(0, pathEnd.size() - 1));
}

Object* Object::Descendant(std::string_view pathEnd) const {
    std::vector<const Object*> queue{this};
    // Breadth first, which gives the shallowest match. Walks by index because the queue grows
    // inside the loop.
    for (size_t next = 0; next < queue.size(); ++next) {
        for (const auto& child : queue[next]->children) {
            if (child->PathEndsWith(pathEnd)) return child.get();
            if (!child->children.empty()) queue.push_back(child.get());
        }
    }
    return nullptr;
}

Ref<Object> Object::FindNearest(std::string_view pathEnd) {
    if (pathEnd == ".") return this;
    if (pathEnd == "..") return Parent();
    if (pathEnd.starts_with("../")) return Parent() ? parent->FindNearest(pathEnd.substr(3)) : nullptr;
    // Follows the raw pointer, so the last scope is the world's top object and the search covers
    // all roots. This object itself can only match from its parent's scope on.
    for (Object* scope = this; scope; scope = scope->parent) {
        if (Object* found = scope->Descendant(pathEnd)) return found;
    }
    return nullptr;
}

Ref<Component> Object::FindComponent(std::string_view typeName) const {
    const auto isNamed = [&](const auto& component) { return component->GetType().name == typeName; };
    const auto found = std::ranges::find_if(components, isNamed);
    return found != components.end() ? found->get() : nullptr;
}

Component* Object::First(const detail::ComponentFilter& filter) const {
    for (size_t i = 0; i < components.size(); ++i) {
        const int known = i < kNotedTypes ? filter.Known(notedTypes[i]) : -1;
        // A known no skips the component without touching its memory; an unknown type falls
        // through to Accepts.
        if (known == 0) continue;
        if (known == 1 || filter.Accepts(*components[i])) return components[i].get();
    }
    return nullptr;
}

Component* Object::FirstBelow(const detail::ComponentFilter& filter, Inactive inactive) const {
    if (Component* own = First(filter)) return own;
    for (const auto& child : children) {
        // Checks the child's own flag, so an inactive child hides its whole subtree. The object
        // the search starts from is searched even when inactive.
        if (inactive == Inactive::Skip && !child->active) continue;
        if (Component* found = child->FirstBelow(filter, inactive)) return found;
    }
    return nullptr;
}

Component* Object::FirstAbove(const detail::ComponentFilter& filter) const {
    Component* own = First(filter);
    // Ends at the world's top object, the only one without a parent.
    return own || !parent ? own : parent->FirstAbove(filter);
}

void Object::Collect(const detail::ComponentFilter& filter, Depth depth, Inactive inactive,
                     std::vector<Component*>& found) const {
    for (size_t i = 0; i < components.size(); ++i) {
        const int known = i < kNotedTypes ? filter.Known(notedTypes[i]) : -1;
        // Appends in the order FirstBelow searches: an object's own components, then each child's
        // subtree.
        if (known == 1 || (known < 0 && filter.Accepts(*components[i]))) found.push_back(components[i].get());
    }
    if (depth == Depth::Self) return;
    for (const auto& child : children) {
        if (inactive == Inactive::Include || child->active) child->Collect(filter, depth, inactive, found);
    }
}

}  // namespace roam
