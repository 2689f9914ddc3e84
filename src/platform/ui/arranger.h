#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Works out the rectangles and places of elements. It keeps nothing, so its answers are never out of date.
class Arranger {
public:
    /// An element's rectangle in its own space.
    static Rect RectOf(const Object& element);
    /// The same, for a walk down the tree that knows the parent's size already.
    static Rect RectOf(const Object& element, Vec2 parentSize);
    /// The point in the parent's space that an element's anchored position counts from, unless a Layout places it.
    static Vec2 AnchorPointOf(const Object& element, const Rect& parentRect);
    /// Whether its children are cut to its rectangle.
    static bool ClipsChildren(const Object& element);

    /// Places the active descendants of an element whose own rectangle is `rect`.
    static void ArrangeChildren(const Object& element, const Rect& rect);
};

/// An element's component of that type if it is enabled, or null.
template <class T>
T* EnabledOn(const Object& element) {
    T* component = element.Find<T>().Get();
    return component && component->IsEnabled() ? component : nullptr;
}

}  // namespace roam
