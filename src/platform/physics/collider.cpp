/*
 * Gives colliders their shapes and keeps the physics index informed of them. Each kind supplies a
 * Form in the object's space; LocalOutline shifts it by the offset, and Bounds and Contains place
 * it in the world through the object's transform. While a collider is enabled it holds an entry in
 * the index, which is marked stale when the object moves or the shape changes.
 */
#include "platform/physics/collider.h"

#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"
#include "platform/resources/content_check.h"
#include "platform/scene/picture_bounds.h"
#include "platform/scene/type.h"

namespace roam {

void Collider::Describe(Type<Collider>& type) {
    type.Order(kPlatformOrder);
    type.Field("trigger", &Collider::isTrigger);
    type.Field("bounce", &Collider::bounce);
    type.Field("friction", &Collider::friction);
    type.Property("offset", &Collider::Offset, &Collider::SetOffset);
    type.Property("bounds", &Collider::Bounds);
}

void Collider::SetOffset(Vec2 value) {
    if (value == offset) return;
    offset = value;
    Reshaped();
}

// Worked out afresh from the object's transform on each call, without the index, so it needs no
// entry and is never stale.
Rect Collider::Bounds() const { return Figure(LocalOutline(), object->WorldTransform()).Bounds(); }

bool Collider::Contains(Vec2 worldPoint) const {
    return Figure(LocalOutline(), object->WorldTransform()).Contains(worldPoint);
}

Ref<Body> Collider::AttachedBody() const { return object->FindInParents<Body>(); }

// The offset is added before the world transform applies, so it turns and scales with the object.
Outline Collider::LocalOutline() const {
    Outline outline = Form();
    for (Vec2& point : outline.points) point += offset;
    return outline;
}

// The entry's address is kept until OnDisable, and doubles as the sign that the collider is on.
void Collider::OnEnable() { entry = &PhysicsWorld::Get().index.Add(*this); }

void Collider::OnDisable() {
    PhysicsWorld::Get().index.Remove(*entry);
    entry = nullptr;
}

void Collider::End() { PhysicsWorld::Get().reporter.ReportEnd(*this); }

// A move leaves the form as it was, so the entry goes stale but its revision stays.
void Collider::OnMoved() {
    if (entry) PhysicsWorld::Get().index.MarkStale(*entry);
}

void Collider::Reshaped() {
    // While switched off there is no entry to update; the form is asked for anew when needed.
    if (!entry) return;
    ++entry->formRevision;
    PhysicsWorld::Get().index.MarkStale(*entry);
}

ROAM_COMPONENT(BoxCollider);

void BoxCollider::Describe(Type<BoxCollider>& type) {
    type.Extends<Collider>();
    // Content sets these fields directly, past SetSize, so each needs the hook to report a new
    // shape.
    type.Field("size", &BoxCollider::size).Changed(&BoxCollider::Reshaped);
    type.Field("padding", &BoxCollider::padding).Changed(&BoxCollider::Reshaped);
    type.Field("minSize", &BoxCollider::minSize).Changed(&BoxCollider::Reshaped);
}

Vec2 BoxCollider::Size() const { return FitsSprite() ? Box().Size() : size; }

void BoxCollider::SetSize(Vec2 value) {
    // A negative width would mean that no size is given, and FitsSprite would turn fitting back
    // on.
    value = {std::abs(value.x), std::abs(value.y)};
    if (value == size) return;
    size = value;
    Reshaped();
}

void BoxCollider::Wake() {
    const Ref<PictureBounds> picture = object->Find<PictureBounds>();
    // Decided once, on waking. If SetSize ends the fitting later, a change of the picture merely
    // marks the entry stale without need.
    if (picture && FitsSprite()) picture->BoundsChanged.Subscribe(this, [this] { Reshaped(); });
}

void BoxCollider::Validate(ContentReport& report) {
    // With a `minSize` the box has an extent even without a picture, so that is no problem.
    if (FitsSprite() && minSize == Vec2{} && !object->Find<PictureBounds>()) {
        report.Problem("a BoxCollider needs a size, or a SpriteRenderer on its object to fit");
    }
}

Outline BoxCollider::Form() const { return Outline::Box(Box()); }

Rect BoxCollider::Box() const {
    if (!FitsSprite()) return Rect::Around({}, size);
    const Ref<PictureBounds> picture = object->Find<PictureBounds>();
    const Rect padded = (picture ? picture->LocalBounds() : Rect{}).Grown(padding);
    // Widens around the centre, and only where needed: a picture of 0.2 by 1 with padding 0.1 is
    // 0.4 by 1.2, and a `minSize` of 1 by 1 makes it 1 by 1.2.
    return padded.Including(Rect::Around(padded.Center(), minSize));
}

ROAM_COMPONENT(CircleCollider);

void CircleCollider::Describe(Type<CircleCollider>& type) {
    type.Extends<Collider>();
    type.Property("radius", &CircleCollider::Radius, &CircleCollider::SetRadius);
}

void CircleCollider::SetRadius(float value) {
    if (value == radius) return;
    radius = value;
    Reshaped();
}

// The single point is the centre, so LocalOutline moves the disc by shifting it like any corner.
Outline CircleCollider::Form() const { return {Outline::Kind::Circle, {Vec2{}}, radius}; }

ROAM_COMPONENT(PolygonCollider);

void PolygonCollider::Describe(Type<PolygonCollider>& type) {
    type.Extends<Collider>();
    type.Property("points", &PolygonCollider::Points, &PolygonCollider::SetPoints).Required();
}

void PolygonCollider::SetPoints(std::vector<Vec2> value) {
    // Compares corner by corner with the tolerance of Vec2, so setting the same points again costs
    // no update.
    if (value == points) return;
    points = std::move(value);
    Reshaped();
}

void PolygonCollider::Validate(ContentReport& report) {
    if (points.size() < 3) report.Problem("a PolygonCollider needs three points or more");
    if (CrossesItself(points)) report.Problem("the sides of a PolygonCollider cross");
}

Outline PolygonCollider::Form() const { return {Outline::Kind::Polygon, points}; }

ROAM_COMPONENT(EdgeCollider);

void EdgeCollider::Describe(Type<EdgeCollider>& type) {
    type.Extends<Collider>();
    // There is no setter here, so the hook is what reports new points.
    type.Field("points", &EdgeCollider::points).Required().Changed(&EdgeCollider::Reshaped);
}

void EdgeCollider::Validate(ContentReport& report) {
    if (points.size() < 2) report.Problem("an EdgeCollider needs two points or more");
}

Outline EdgeCollider::Form() const { return {Outline::Kind::Line, points}; }

}  // namespace roam
