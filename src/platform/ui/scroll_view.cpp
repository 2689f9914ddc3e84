/*
 * Moves a content child behind a window. While a finger drags, OnDragMove places the content and
 * measures its speed; otherwise LateUpdate lets it glide and springs it back. Both read Limits,
 * the range of anchored positions, and share velocity, to which the wheel only adds. Content must
 * be set before positions or limits are asked for.
 */
#include "platform/ui/scroll_view.h"

#include "platform/resources/content_check.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/arranger.h"
#include "platform/ui/interface.h"

namespace roam {
namespace {

// Rates are per second, and speeds in canvas units a second.
constexpr float kFrictionRate = 2.5f;
constexpr float kOvershootFrictionRate = 30;
constexpr float kSpringRate = 14;
constexpr float kVelocityFollowRate = 20;
constexpr float kRestSpeed = 8;
constexpr float kRestDistance = 0.5f;
constexpr float kSpeedPerNotch = 700;
// With an end at 0, a finger that asks for 100 gets 35.
constexpr float kOverdragShare = 0.35f;  ///< How far content follows a finger past its end.

Vec2 Nearest(const Rect& limits, Vec2 point) {
    return {Clamp(point.x, limits.min.x, limits.max.x), Clamp(point.y, limits.min.y, limits.max.y)};
}

/// One axis of a frame without a finger: glides, and springs back into low..high.
void Coast(float& position, float& speed, float low, float high, float seconds) {
    // The exponentials make the decay independent of the frame rate. Within the ends a speed of
    // 1000 falls to about 82 in a second; past them an overshoot of 100 shrinks to about 79 in a
    // sixtieth of a second.
    position += speed * seconds;
    const float inside = Clamp(position, low, high);
    speed *= std::exp(-(inside == position ? kFrictionRate : kOvershootFrictionRate) * seconds);
    // Decay alone never reaches zero, so small speeds, and small overshoots below, are cut off.
    if (std::abs(speed) < kRestSpeed) speed = 0;
    const float overshoot = (position - inside) * std::exp(-kSpringRate * seconds);
    position = inside + (std::abs(overshoot) < kRestDistance ? 0 : overshoot);
}

}  // namespace

ROAM_COMPONENT(ScrollView);

void ScrollView::Describe(Type<ScrollView>& type) {
    type.Field("content", &ScrollView::content);
    type.Field("horizontal", &ScrollView::horizontal);
    type.Field("vertical", &ScrollView::vertical);
    type.Field("inertia", &ScrollView::inertia);
    type.Field("bounded", &ScrollView::bounded);
    type.Property(
        "position", +[](ScrollView& self) { return self.content ? self.NormalizedPosition() : Vec2{}; });
}

void ScrollView::OnBuilt() {
    if (!content) content = object->Child(0);
}

void ScrollView::Validate(ContentReport& report) {
    if (!content || content->Parent() != object) report.Problem("a scroll view's content must be its child");
}

Rect ScrollView::Limits() const {
    const Rect window = Arranger::RectOf(*object);
    const Rect own = Arranger::RectOf(*content, window.Size());
    // Where the scaled content would lie in the window with an anchored position of zero.
    const Rect sheet =
        Affine::From(Arranger::AnchorPointOf(*content, window), 0, content->LocalScale().XY()).Bounds(own);
    // Content that is smaller than the window rests where its pivot says: at the top for a pivot at the top.
    const Vec2 spare = window.Size() - sheet.Size();
    // The content's origin as a share of its own rect, which is its pivot.
    const Vec2 pivot{InverseLerp(own.min.x, own.max.x, 0), InverseLerp(own.min.y, own.max.y, 0)};
    const Vec2 flush = window.min - sheet.min + Scale({std::max(spare.x, 0.0f), std::max(spare.y, 0.0f)}, pivot);
    // At flush the bottom left corners meet. A window 300 high with content 800 high has spare
    // -500, so y runs from flush - 500, where the tops meet, to flush. Content that fits gets a
    // single point.
    return {flush + Vec2{std::min(spare.x, 0.0f), std::min(spare.y, 0.0f)}, flush};
}

Vec2 ScrollView::NormalizedPosition() const {
    const Rect limits = Limits();
    const Vec2 position = ContentPosition();
    return {InverseLerp(limits.max.x, limits.min.x, position.x),
            1 - InverseLerp(limits.min.y, limits.max.y, position.y)};
}

void ScrollView::SetNormalizedX(float x) {
    const Rect limits = Limits();
    // The ends are swapped because content moves left to show its right side: with limits -500 to
    // 0, x = 0.25 gives -125.
    MoveContent({Lerp(limits.max.x, limits.min.x, x), ContentPosition().y});
    velocity.x = 0;
}

void ScrollView::SetNormalizedY(float y) {
    const Rect limits = Limits();
    MoveContent({ContentPosition().x, Lerp(limits.max.y, limits.min.y, y)});
    velocity.y = 0;
}

void ScrollView::LateUpdate() {
    if (dragging || !content) return;
    constexpr float kFar = std::numeric_limits<float>::max();
    // Without bounds the range is endless, so content glides with plain friction and never
    // springs.
    const Rect limits = bounded ? Limits() : Rect{{-kFar, -kFar}, {kFar, kFar}};
    Vec2 position = ContentPosition();
    velocity = AlongAxes(velocity);
    if (horizontal) Coast(position.x, velocity.x, limits.min.x, limits.max.x, Time::UnscaledDelta());
    if (vertical) Coast(position.y, velocity.y, limits.min.y, limits.max.y, Time::UnscaledDelta());
    // Runs at rest too, which is how content that code has moved or resized finds its way back.
    MoveContent(position);
}

void ScrollView::OnDisable() {
    // The router sends no OnDragEnd to a disabled component, so the drag has to end here.
    dragging = false;
    velocity = {};
}

bool ScrollView::TakesDrag(Vec2 moved) const {
    // The longer direction decides, and a tie counts as vertical.
    if (std::abs(moved.x) > std::abs(moved.y) ? horizontal : vertical) return true;
    // A crooked swipe still scrolls, unless an outer view can use it.
    const Ref<Object> parent = object->Parent();
    return (horizontal || vertical) && !(parent && parent->FindInParents<ScrollView>());
}

void ScrollView::OnDragStart(const PointerEvent& event) {
    dragging = true;
    velocity = {};
    // Taken where the drag starts, not where the press was, so the content doesn't jump by the
    // drag threshold.
    grabOffset = ContentPosition() - Interface::ScreenToLocal(object, event.position);
}

void ScrollView::OnDragMove(const PointerEvent& event) {
    // Moves can still arrive after OnDisable has ended the drag, once the view is enabled again.
    if (!dragging) return;
    Vec2 wanted = Interface::ScreenToLocal(object, event.position) + grabOffset;
    // Within the limits both ends of the Lerp are the same point, so only the part beyond is
    // shortened.
    if (bounded) wanted = Lerp(Nearest(Limits(), wanted), wanted, kOverdragShare);
    const Vec2 step = AlongAxes(wanted - ContentPosition());
    MoveContent(ContentPosition() + step);
    const float seconds = Time::UnscaledDelta();
    // Blends in the newest speed, by a third at 60 frames a second, so one uneven frame doesn't
    // decide the glide. A frame of no length would divide by zero.
    if (inertia && seconds > 0) velocity = Lerp(velocity, step / seconds, seconds * kVelocityFollowRate);
}

void ScrollView::OnWheel(float notches) {
    if (!bounded) return;
    // Notches add up: two quick ones give 1400. A view that scrolls both ways uses the wheel for
    // y.
    velocity += AlongAxes(vertical ? Vec2{0, -notches} : Vec2{notches, 0}) * kSpeedPerNotch;
}

Vec2 ScrollView::ContentPosition() const { return content->LocalPosition().XY(); }
void ScrollView::MoveContent(Vec2 position) { content->SetLocalPosition({position, content->LocalPosition().z}); }
Vec2 ScrollView::AlongAxes(Vec2 vector) const { return {horizontal ? vector.x : 0, vertical ? vector.y : 0}; }

}  // namespace roam
