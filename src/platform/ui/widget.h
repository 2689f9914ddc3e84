#pragma once

#include "platform/scene/component.h"

namespace roam {

class Node;
class Json;
struct LoadContext;

/// A point or a stretch of a rectangle, from (0, 0) at its bottom left to (1, 1) at its top right.
/// Content writes a name (center, top, top-left ..., fill, fill-top, fill-left ..., fill-x, fill-y), [x, y] or
/// [minX, minY, maxX, maxY].
struct Anchor {
    Vec2 min{0.5f, 0.5f};
    Vec2 max{0.5f, 0.5f};

    void Load(const Node& node, const LoadContext& context);
    Json ToJson() const;
};

/// The rectangle of an interface element, in canvas units.
///
/// An object's local position (`at` in content) is its anchored position: from its anchor in the parent to its pivot.
/// An element without a Widget is centred. Without a size it is as large as what it shows, or else as its parent.
class Widget : public Component {
public:
    /// The directions in which the size follows what the element shows: its sprite, text or laid-out children.
    enum class Fit { None, Width, Height, Both };

    static void Describe(Type<Widget>& type);
    /// The object's Widget; one that changes nothing is added if it has none.
    static Ref<Widget> Of(Ref<Object> object);

    Anchor anchor;
    Anchor pivot;         ///< A point: what the element is placed by, and turns and scales around.
    Fit fit = Fit::None;  ///< Both when content gives no size.

    /// Sets the object's local position, keeping its z.
    void SetAnchoredPosition(Vec2 position);

    /// The size in force, also while inactive.
    Vec2 Size() const { return LocalRect().Size(); }
    /// Where the anchor stretches, these give what is added to the stretch: 0 fills it. They end fitting that way.
    void SetSize(Vec2 value);
    void SetWidth(float width);
    void SetHeight(float height);

    /// In the object's own space, whose origin is the pivot.
    Rect LocalRect() const;

    void OnBuilt() override;

private:
    friend class Arranger;

    void StopFitting() { fit = Fit::None; }

    Vec2 size;
};

}  // namespace roam
