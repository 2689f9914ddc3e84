/*
 * Holds where an element sits in its parent and how large it is, and reads anchors from content.
 * The rectangle itself comes from Arranger; the setters here change size and fit together, because
 * a fitted direction takes its size from what is shown.
 */
#include "platform/ui/widget.h"

#include "platform/scene/type.h"
#include "platform/ui/arranger.h"

namespace roam {
namespace {

struct NamedAnchor {
    std::string_view name;
    Anchor anchor;
};

// A point is a stretch whose two corners coincide.
constexpr Anchor Point(float x, float y) { return {{x, y}, {x, y}}; }

constexpr NamedAnchor kNamedAnchors[] = {
    {"top-left", Point(0, 1)},          {"top", Point(0.5f, 1)},          {"top-right", Point(1, 1)},
    {"left", Point(0, 0.5f)},           {"center", Point(0.5f, 0.5f)},    {"right", Point(1, 0.5f)},
    {"bottom-left", Point(0, 0)},       {"bottom", Point(0.5f, 0)},       {"bottom-right", Point(1, 0)},
    {"fill", {{0, 0}, {1, 1}}},         {"fill-top", {{0, 1}, {1, 1}}},   {"fill-bottom", {{0, 0}, {1, 0}}},
    {"fill-left", {{0, 0}, {0, 1}}},    {"fill-right", {{1, 0}, {1, 1}}}, {"fill-x", {{0, 0.5f}, {1, 0.5f}}},
    {"fill-y", {{0.5f, 0}, {0.5f, 1}}},
};

}  // namespace

void Anchor::Load(const Node& node, const LoadContext&) {
    if (!node.IsScalar()) {
        // Four numbers are a stretch; otherwise two are read and used for both corners, so [0.5,
        // 1] is the same as "top".
        const Rect span = node.Items().size() == 4 ? FromNode<Rect>(node) : Rect{node.AsVec2(), node.AsVec2()};
        *this = {span.min, span.max};
        return;
    }
    for (const NamedAnchor& named : kNamedAnchors) {
        if (named.name != node.AsText()) continue;
        *this = named.anchor;
        return;
    }
    node.Fail("unknown anchor \"" + node.AsText() + "\"");
}

// Written as a rect even for a point or a named anchor; the name isn't kept.
Json Anchor::ToJson() const { return roam::ToJson(Rect{min, max}); }

ROAM_COMPONENT(Widget);

void Widget::Describe(Type<Widget>& type) {
    type.Order(kPlatformOrder);
    type.Field("anchor", &Widget::anchor);
    type.Field("pivot", &Widget::pivot);
    // A size set through this field ends fitting in both directions, as SetSize does.
    type.Field("size", &Widget::size).Changed(&Widget::StopFitting);
    type.Field("fit", &Widget::fit);
}

Ref<Widget> Widget::Of(Ref<Object> object) {
    if (const Ref<Widget> widget = object->Find<Widget>()) return widget;
    const Ref<Widget> added = object->Add<Widget>();
    // The defaults, no fitting and a zero size, would pin the element to its bare anchor stretch.
    added->fit = Fit::Both;
    return added;
}

void Widget::OnBuilt() {
    // A size written as zero can't be told from none, so it fits as well unless content names a
    // fit.
    if (fit == Fit::None && size == Vec2{}) fit = Fit::Both;
}

void Widget::SetAnchoredPosition(Vec2 position) { object->SetLocalPosition({position, object->LocalPosition().z}); }

void Widget::SetSize(Vec2 value) {
    size = value;
    fit = Fit::None;
}

void Widget::SetWidth(float width) {
    size.x = width;
    // Only the width stops fitting: Both becomes Height, Height stays, and Width becomes None.
    // SetHeight mirrors this.
    fit = fit == Fit::Both || fit == Fit::Height ? Fit::Height : Fit::None;
}

void Widget::SetHeight(float height) {
    size.y = height;
    fit = fit == Fit::Both || fit == Fit::Width ? Fit::Width : Fit::None;
}

Rect Widget::LocalRect() const { return Arranger::RectOf(*object); }

}  // namespace roam
