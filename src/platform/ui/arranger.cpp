/*
 * Computes element rectangles from anchors, size, pivot and content, and walks down the tree to
 * place children. An element's rectangle is in its own space, with the pivot at the origin, and
 * depends on its parent's size. A single query climbs the parents to find that size, while the
 * walk hands it down from level to level.
 */
#include "platform/ui/arranger.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/group.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"

namespace roam {
namespace {

// An enabled Layout decides before a Graphic does, and an element with neither takes its parent's
// size. A width of 0 is passed where the width is not settled yet.
Vec2 NaturalSize(const Object& element, float width, Vec2 parentSize) {
    if (const Layout* layout = EnabledOn<Layout>(element)) return layout->NaturalSize(width);
    if (const Ref<Graphic> graphic = element.Find<Graphic>()) return graphic->NaturalSize(width);
    return parentSize;
}

}  // namespace

Rect Arranger::RectOf(const Object& element) {
    const Ref<Canvas> canvas = element.Find<Canvas>();
    // The climb ends here or at an element without a parent, which counts its parent's size as
    // zero.
    if (canvas && canvas->CoversScreen()) return Rect::Around({}, Canvas::ScreenSize());
    const Ref<Object> parent = element.Parent();
    return RectOf(element, parent ? RectOf(*parent).Size() : Vec2{});
}

Rect Arranger::RectOf(const Object& element, Vec2 parentSize) {
    const Widget* widget = element.Find<Widget>().Get();
    if (!widget) return Rect::Around({}, NaturalSize(element, 0, parentSize));

    using enum Widget::Fit;
    const Vec2 stretch = widget->anchor.max - widget->anchor.min;
    // Fitting applies only to an axis whose anchors coincide; on a stretched axis the parent
    // decides.
    const bool fitsWidth = stretch.x == 0 && (widget->fit == Width || widget->fit == Both);
    const bool fitsHeight = stretch.y == 0 && (widget->fit == Height || widget->fit == Both);
    // On a stretched axis `size` is added to the parent's share: anchors 0 to 1, a parent 400 wide
    // and a size of -20 give 380.
    Vec2 size = widget->size + Scale(stretch, parentSize);
    if (fitsWidth || fitsHeight) {
        const Vec2 natural = NaturalSize(element, fitsWidth ? 0 : size.x, parentSize);
        size = {fitsWidth ? natural.x : size.x, fitsHeight ? natural.y : size.y};
    }
    // A negative size can outweigh a small parent, and would turn the rectangle inside out.
    size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
    const Vec2 corner = -Scale(size, widget->pivot.min);
    return {corner, corner + size};
}

Vec2 Arranger::AnchorPointOf(const Object& element, const Rect& parentRect) {
    const Widget* widget = element.Find<Widget>().Get();
    if (!widget) return parentRect.Center();
    // The pivot picks the point between the anchors: with anchors 0 to 1, a pivot of 0.25 and a
    // parent from -200 to 200, it lies at -100.
    const Vec2 share = widget->anchor.min + Scale(widget->anchor.max - widget->anchor.min, widget->pivot.min);
    return parentRect.min + Scale(parentRect.Size(), share);
}

bool Arranger::ClipsChildren(const Object& element) {
    return EnabledOn<WidgetMask>(element) || element.Find<ScrollView>();
}

void Arranger::ArrangeChildren(const Object& element, const Rect& rect) {
    const Layout* layout = EnabledOn<Layout>(element);
    if (layout) layout->Arrange(rect);
    for (const auto& child : element.OwnedChildren()) {
        if (!child->IsActive()) continue;
        // A Layout has placed the children itself, so their anchor points are left alone.
        if (!layout) child->SetAnchorPoint(AnchorPointOf(*child, rect));
        if (child->ChildCount() > 0) ArrangeChildren(*child, RectOf(*child, rect.Size()));
    }
}

}  // namespace roam
