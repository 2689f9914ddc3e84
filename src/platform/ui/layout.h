#pragma once

#include "platform/ui/widget.h"

namespace roam {

/// Lines up the active children, in place of their anchors; a child's anchored position shifts it from its place.
/// Unless a Widget gives a size, the element is as large as they need.
class Layout : public Component {
public:
    /// Rows run to the right and columns downward. A grid fills row after row.
    enum class Kind { Row, Column, Grid };

    static void Describe(Type<Layout>& type);

    Kind kind = Kind::Row;
    Vec2 spacing;
    Vec2 padding;     ///< On each side.
    Anchor align;     ///< A point: where the children gather, and how they line up across a row or column.
    Vec2 cell;        ///< A grid's places; by default the largest child's size.
    int columns = 0;  ///< Of a grid; 0 for as many as fit.

    /// The size that holds the children. A grid without a column count fills `width`, or one row for 0.
    Vec2 NaturalSize(float width) const;
    /// Gives each active child its place inside `rect`.
    void Arrange(const Rect& rect) const;

private:
    struct Plan;
    Plan MakePlan(Vec2 room) const;
};

}  // namespace roam
