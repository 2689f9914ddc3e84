/*
 * Walks a canvas's elements from parent to child and draws each graphic before its children, so
 * that children lie on top. A Look travels down by value: groups fade it, controls dim and squash
 * it, and clipping elements set its clip, so a change reaches the subtree but not the siblings.
 */
#include "platform/ui/painter.h"

#include "platform/render/draw_list.h"
#include "platform/ui/arranger.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/graphic.h"
#include "platform/ui/group.h"

namespace roam {
namespace {

constexpr Color kDimmed{0.85f, 0.85f, 0.88f, 0.6f};

/// What an element passes down to its children.
struct Look {
    Color tint;
    Affine squash;             ///< In the world.
    std::optional<Rect> clip;  ///< In the world; only to skip what would be cut away.
};

void ApplyControl(const Control& control, const Rect& rect, Look& look) {
    if (!control.interactable && control.dims) look.tint = look.tint * kDimmed;
    const Vec2 squash = control.Squash();
    if (squash == Vec2{1, 1}) return;
    // Scales about the middle of the control: into its centred space, squash, and back out. The
    // result is in world space, so it can go in front of the world transform of each descendant.
    const Affine aboutCenter = control.object->WorldTransform() * Affine::From(rect.Center());
    look.squash = look.squash * aboutCenter * Affine::From({}, 0, squash) * aboutCenter.Inverse();
}

void Paint(DrawList& list, const Object& element, const Rect& rect, Look look);

void PaintChildren(DrawList& list, const Object& element, const Rect& rect, const Look& look) {
    for (const auto& child : element.OwnedChildren()) {
        if (child->IsActive() && !child->Find<Canvas>())
            Paint(list, *child, Arranger::RectOf(*child, rect.Size()), look);
    }
}

void Paint(DrawList& list, const Object& element, const Rect& rect, Look look) {
    if (const auto* group = EnabledOn<WidgetGroup>(element)) look.tint.a *= Clamp01(group->alpha);
    // Skips the whole subtree. This must come before ApplyControl, which inverts the world
    // transform and needs a determinant other than 0.
    if (look.tint.a <= 0 || element.WorldTransform().Determinant() == 0) return;
    if (const auto* control = EnabledOn<Control>(element)) ApplyControl(*control, rect, look);

    const Affine place = look.squash * element.WorldTransform();
    Graphic* graphic = EnabledOn<Graphic>(element);
    // Only the element's own graphic is skipped here; its children may reach outside its rect and
    // are still visited.
    if (graphic && (!look.clip || look.clip->Overlaps(place.Bounds(rect)))) graphic->Draw(list, rect, place, look.tint);
    if (!Arranger::ClipsChildren(element)) return PaintChildren(list, element, rect, look);

    const auto* mask = EnabledOn<WidgetMask>(element);
    const bool shaped = graphic && mask && mask->shaped;
    look.clip = place.Bounds(rect);
    list.PushClip(rect, place);
    // The graphic serves as the mask's shape, in plain white so that tint and fading don't count
    // twice. Clip and mask are popped in reverse order.
    if (shaped) list.PushMask([&] { graphic->Draw(list, rect, place, kWhite); });
    PaintChildren(list, element, rect, look);
    if (shaped) list.PopMask();
    list.PopClip();
}

}  // namespace

void PaintElements(DrawList& list, const Object& canvas) {
    Look look;
    // A nested canvas is left out of its parent's walk, so the fading of groups above it is
    // gathered here: two groups at 0.5 give 0.25.
    for (Ref<Object> above = canvas.Parent(); above; above = above->Parent()) {
        if (const auto* group = EnabledOn<WidgetGroup>(*above)) look.tint.a *= Clamp01(group->alpha);
    }
    Paint(list, canvas, Arranger::RectOf(canvas), look);
}

}  // namespace roam
