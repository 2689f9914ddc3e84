/*
 * Lines up an element's active children in a row, column or grid. MakePlan measures them and gives
 * each a slot, counting downward from the top left. NaturalSize adds the padding to that plan's
 * size, while Arrange turns the plan over into y-up space and moves the children, so measuring and
 * placing follow the same slots.
 */
#include "platform/ui/layout.h"

#include "platform/lists.h"
#include "platform/scene/type.h"
#include "platform/ui/arranger.h"

namespace roam {

/// The children's places, measured right and down from the top left of the block that they form.
struct Layout::Plan {
    struct Place {
        Object* child;
        Rect rect;  ///< In the child's own space.
        Vec2 corner{};
    };

    std::vector<Place> places;
    Vec2 size;
};

ROAM_COMPONENT(Layout);

void Layout::Describe(Type<Layout>& type) {
    type.Field("kind", &Layout::kind);
    type.Field("spacing", &Layout::spacing);
    type.Field("padding", &Layout::padding);
    type.Field("align", &Layout::align);
    type.Field("cell", &Layout::cell);
    type.Field("columns", &Layout::columns);
}

Layout::Plan Layout::MakePlan(Vec2 room) const {
    Plan plan;
    Vec2 largest;
    for (const auto& child : object->OwnedChildren()) {
        if (!child->IsActive()) continue;
        const Rect rect = Arranger::RectOf(*child, room);
        plan.places.push_back({child.get(), rect});
        largest = {std::max(largest.x, rect.Width()), std::max(largest.y, rect.Height())};
    }

    const Vec2 gridCell = cell == Vec2{} ? largest : cell;
    // May be 0 without children, but then the loop that divides by it has nothing to visit.
    int perRow = kind == Kind::Column ? 1 : Count(plan.places);
    if (kind == Kind::Grid && columns > 0) {
        perRow = columns;
    } else if (kind == Kind::Grid && room.x > 0) {
        // The extra spacing is there because n cells have n - 1 gaps: width 320, padding 10,
        // spacing 10 and cells of 90 give 310 / 100, so 3 in a row.
        perRow = std::max(1, FloorToInt((room.x - 2 * padding.x + spacing.x) / (gridCell.x + spacing.x)));
    }

    Vec2 cursor;
    int inRow = 0;
    for (Plan::Place& place : plan.places) {
        const Vec2 size = place.rect.Size();
        const Vec2 slot = kind == Kind::Grid  ? gridCell
                          : kind == Kind::Row ? Vec2{size.x, largest.y}
                                              : Vec2{largest.x, size.y};
        // align counts up from the bottom and corners count down, hence the 1 - y.
        const Vec2 within = kind == Kind::Grid ? Vec2{0.5f, 0.5f} : Vec2{align.min.x, 1 - align.min.y};
        place.corner = cursor + Scale(slot - size, within);
        // Taken before the cursor moves on, so no spacing trails the last slot.
        plan.size = {std::max(plan.size.x, cursor.x + slot.x), cursor.y + slot.y};
        cursor.x += slot.x + spacing.x;
        if (++inRow % perRow == 0) cursor = {0, cursor.y + slot.y + spacing.y};
    }
    return plan;
}

Vec2 Layout::NaturalSize(float width) const { return MakePlan({width, 0}).size + padding * 2; }

void Layout::Arrange(const Rect& rect) const {
    const Plan plan = MakePlan(rect.Size());
    const Vec2 bottomLeft = rect.min + padding + Scale(rect.Size() - padding * 2 - plan.size, align.min);
    for (const Plan::Place& place : plan.places) {
        const Vec2 topLeft = bottomLeft + Vec2{place.corner.x, plan.size.y - place.corner.y};
        // Takes off the way from the child's origin to its top left corner.
        place.child->SetAnchorPoint(topLeft - Vec2{place.rect.min.x, place.rect.max.y});
    }
}

}  // namespace roam
