#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace roam {

class DrawList;

/// What an interface element shows: the base of Image and Label. An object has at most one, drawn behind its children.
class Graphic : public Component {
public:
    static void Describe(Type<Graphic>& type);

    Color color;
    /// Whether a finger stops here, however transparent it is. The touch then goes to the nearest PointerHandler on
    /// this object or above it, and counts as over the interface.
    bool catchesTouches = true;

    void SetAlpha(float alpha) { color.a = alpha; }

    /// The size it would like at that width, or at any width for 0.
    virtual Vec2 NaturalSize(float width) = 0;
    /// `place` takes `rect` to where it is drawn; `tint` is what the groups and buttons above it add.
    virtual void Draw(DrawList& list, const Rect& rect, const Affine& place, Color tint) = 0;
};

}  // namespace roam
