/*
 * Keeps a canvas over the main camera's view and finds the element under a screen point, for one
 * point or for up to 64 at once. Both hit tests turn pixels into world points through
 * WorldToScreen, let the objects above the canvas refuse them, then walk down the tree. A nested
 * canvas is skipped by that walk and answers for itself, but takes its mapping to the screen and
 * its visibility from the canvas around it. Frontmost and Caught must agree on every point, so a
 * rule changed in one has to change in the other.
 */
#include "platform/ui/canvas.h"

#include <array>
#include <ranges>
#include <span>
#include <stdexcept>
#include <utility>

#include "platform/device/screen.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/ui/arranger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/group.h"
#include "platform/ui/painter.h"
#include "platform/ui/pointer.h"
#include "platform/ui/widget.h"

namespace roam {
namespace {

Vec2 ScreenPixels() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

float PixelsPerCanvasUnit() {
    // The smaller ratio wins, so at least 2048 by 1536 units fit. At 1920 by 1080 the ratios are
    // 0.9375 and about 0.703, which makes the canvas 1536 units high and about 2731 wide.
    return std::min(ScreenPixels().x / Canvas::kSmallestScreen.x, ScreenPixels().y / Canvas::kSmallestScreen.y);
}

Affine CanvasToScreen() { return Affine::From(ScreenPixels() / 2, 0, Vec2{1, 1} * PixelsPerCanvasUnit()); }

/// One point, on the screen and in the world.
struct Probe {
    Vec2 screen;
    Vec2 world;
};

/// What lets touches through an element to those behind it: a group that catches none, or a filter that lets some.
struct Sieve {
    explicit Sieve(const Object& element) : filter(element.Find<HitFilter>()) {
        const auto* group = EnabledOn<WidgetGroup>(element);
        passesAll = group && !group->catchesTouches;
    }
    bool LetsThrough(const Probe& probe) const { return passesAll || (filter && !filter->AcceptsHit(probe.screen)); }

    Ref<HitFilter> filter;
    bool passesAll;
};

bool LetsThrough(const Object& element, const Probe& probe) { return Sieve(element).LetsThrough(probe); }

bool Catches(const Object& element) {
    // A graphic decides alone: if it is disabled or catches nothing, a PointerHandler beside it
    // does not make the element catch touches. The handler counts only where there is no graphic.
    if (const Ref<Graphic> graphic = element.Find<Graphic>()) return graphic->IsEnabled() && graphic->catchesTouches;
    return element.Find<PointerHandler>() && element.Find<Widget>();
}

Object* Frontmost(Object& element, const Rect& rect, const Probe& probe) {
    // A transform with determinant 0 has no inverse to bring the point into the element's space.
    // Either condition drops the whole branch, not just this element.
    if (element.WorldTransform().Determinant() == 0 || LetsThrough(element, probe)) return nullptr;
    const bool inside = rect.Contains(element.WorldTransform().Inverse().Point(probe.world));
    // Without clipping the search goes on, because children may reach beyond their parent's
    // rectangle.
    if (!inside && Arranger::ClipsChildren(element)) return nullptr;
    // Later children are asked before earlier ones, and all of them before the element itself, so
    // the first hit is the frontmost.
    for (const auto& child : element.OwnedChildren() | std::views::reverse) {
        if (!child->IsActive() || child->Find<Canvas>()) continue;
        if (Object* hit = Frontmost(*child, Arranger::RectOf(*child, rect.Size()), probe)) return hit;
    }
    return inside && Catches(element) ? &element : nullptr;
}

/// Of the probes in `live` (one bit each), those that some element at or below this one catches: what Frontmost would
/// find anything for, in one walk for them all.
uint64_t Caught(Object& element, const Rect& rect, std::span<const Probe> probes, uint64_t live) {
    if (element.WorldTransform().Determinant() == 0) return 0;
    const bool clips = Arranger::ClipsChildren(element);
    const bool catches = Catches(element);
    const Sieve sieve(element);
    // Which probes fall inside matters only to an element that clips or catches; most of an interface is neither, and
    // the test costs a transform for each probe.
    const bool measures = clips || catches;
    const Affine toLocal = measures ? element.WorldTransform().Inverse() : Affine{};
    uint64_t inside = 0;
    // With live = 0b111, suppose the sieve passes point 0, point 1 lies inside, and point 2 lies
    // outside an element that clips. Then live and inside both end as 0b010, and only point 1 is
    // offered to the children.
    for (size_t index = 0; index < probes.size() && (measures || sieve.filter || sieve.passesAll); ++index) {
        const uint64_t bit = uint64_t{1} << index;
        if (!(live & bit)) continue;
        if (sieve.LetsThrough(probes[index])) {
            live &= ~bit;
        } else if (measures && rect.Contains(toLocal.Point(probes[index].world))) {
            inside |= bit;
        } else if (clips) {
            live &= ~bit;
        }
    }
    if (!live) return 0;
    uint64_t caught = 0;
    for (const auto& child : element.OwnedChildren() | std::views::reverse) {
        // Once every live point is caught, the remaining children cannot change the answer.
        if ((caught & live) == live) break;
        if (!child->IsActive() || child->Find<Canvas>()) continue;
        // Points that a sibling has caught are withheld, so no branch tests them again.
        caught |= Caught(*child, Arranger::RectOf(*child, rect.Size()), probes, live & ~caught);
    }
    if (inside & ~caught && catches) caught |= inside;
    return caught;
}

}  // namespace

ROAM_COMPONENT(Canvas);

Canvas::Canvas() { sortingLayer = SortingLayer::Interface; }

void Canvas::Describe(Type<Canvas>& type) {
    type.Extends<Renderer>();
    type.Order(kPlatformOrder);
    type.Field("inWorld", &Canvas::inWorld);
    type.Field("catchesTouches", &Canvas::catchesTouches);
}

Vec2 Canvas::ScreenSize() { return ScreenPixels() / PixelsPerCanvasUnit(); }

void Canvas::OnEnable() { Arrange(); }

void Canvas::Arrange() {
    if (Outer()) return;
    if (!inWorld) {
        // Reads from right to left: canvas units to pixels, then pixels to the world through the
        // inverse of the camera's view.
        const Affine wanted = Camera::MainView().Inverse() * CanvasToScreen();
        const Vec3 above = object->Parent() ? object->Parent()->WorldScale() : kUnitScale;
        const float scale = wanted.xAxis.Length();
        // Dividing by the parent's scale cancels it: a wanted scale of 0.01 under a parent scaled
        // by 2 needs a local 0.005. With a parent scale of 0 the old local scale stays, as the
        // division would have no usable result.
        if (above.x != 0 && above.y != 0) object->SetLocalScale({scale / above.x, scale / above.y, 1});
        object->SetAngle(wanted.xAxis.Angle());
        object->SetPosition(wanted.origin);
    }
    Arranger::ArrangeChildren(*object, Arranger::RectOf(*object));
}

Ref<Object> Canvas::HitAt(Vec2 screenPoint) const {
    if (!catchesTouches || !IsShown()) return {};
    const Probe probe{screenPoint, WorldToScreen().Inverse().Point(screenPoint)};
    // Starts above the canvas because Frontmost checks the canvas's own object. A group or filter
    // further up can thus switch off a nested canvas too.
    for (Ref<Object> above = object->Parent(); above; above = above->Parent()) {
        if (LetsThrough(*above, probe)) return {};
    }
    return Frontmost(*object, Arranger::RectOf(*object), probe);
}

uint64_t Canvas::Hits(std::span<const Vec2> screenPoints) const {
    if (!catchesTouches || !IsShown() || screenPoints.empty()) return 0;
    // Each point owns one bit of a 64-bit mask, and shifting by 64 or more would be undefined.
    if (screenPoints.size() > kMostPointsAtOnce) throw std::invalid_argument("too many points for one hit test");
    const Affine toWorld = WorldToScreen().Inverse();
    std::array<Probe, kMostPointsAtOnce> probes;
    uint64_t live = 0;
    for (size_t index = 0; index < screenPoints.size(); ++index) {
        probes[index] = {screenPoints[index], toWorld.Point(screenPoints[index])};
        live |= uint64_t{1} << index;
    }
    // Only the filled front of the array is handed on; the slots behind it hold no points.
    const std::span<const Probe> all(probes.data(), screenPoints.size());
    for (Ref<Object> above = object->Parent(); above && live; above = above->Parent()) {
        const Sieve sieve(*above);
        for (size_t index = 0; index < all.size(); ++index) {
            if (sieve.LetsThrough(all[index])) live &= ~(uint64_t{1} << index);
        }
    }
    return live ? Caught(*object, Arranger::RectOf(*object), all, live) : 0;
}

bool Canvas::IsBehind(const Canvas& other) const {
    // The layer is compared first and the order only breaks ties. With both equal, neither canvas
    // is behind the other.
    return std::pair(sortingLayer, order) < std::pair(other.sortingLayer, other.order);
}

Affine Canvas::WorldToScreen() const {
    if (const Ref<Canvas> outer = Outer()) return outer->WorldToScreen();
    // Going through the object's inverse cancels wherever the canvas stands now, so the result
    // holds before Arrange has caught up with the camera.
    return inWorld ? Camera::MainView() : CanvasToScreen() * object->WorldTransform().Inverse();
}

Rect Canvas::Bounds() const {
    // Elements may reach beyond the canvas, so it claims the whole view.
    return Camera::MainView().Inverse().Bounds({{}, ScreenPixels()});
}

void Canvas::Draw(DrawList& list) {
    if (IsShown()) PaintElements(list, *object);
}

Ref<Canvas> Canvas::Outer() const {
    // Only a change of the scenes' structure, which steps their revision on, can give it another.
    if (std::exchange(outerRevision, Scenes::Revision()) != Scenes::Revision()) {
        // The search begins at the parent, or the canvas would find itself.
        const Ref<Object> parent = object->Parent();
        outer = parent ? parent->FindInParents<Canvas>() : nullptr;
    }
    return outer;
}

// Recurses outwards, so one disabled canvas hides all those nested in it.
bool Canvas::IsShown() const { return IsEnabled() && (!Outer() || Outer()->IsShown()); }

}  // namespace roam
