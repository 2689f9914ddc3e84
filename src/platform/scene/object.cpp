/*
 * Keeps the tree of objects and works out their world poses on demand. Setters store local values
 * and mark the subtree stale; the next read recomputes the pose from the parents down. Roots hang
 * below the world's top object, so the internal code follows the raw parent pointer while Parent()
 * hides that last step. Changes to structure, layer or activity are passed to the current World,
 * after the object's own state has been updated wherever Refresh is called.
 */
#include "platform/scene/object.h"

#include <algorithm>

#include "platform/lists.h"
#include "platform/log.h"
#include "platform/scene/type.h"
#include "platform/scene/world.h"

namespace roam {
namespace {

constexpr int kLayerCount = 32;

/// Objects made at run time count down from here; a scene numbers its own upward.
int lastRunTimeId = 0;
/// Hands a component its object before its own members are initialised.
Object* attachingTo = nullptr;

// Exact on purpose: the setters skip their work only when nothing at all has changed.
bool Identical(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

/// A mirrored parent turns its children the other way.
float TurnDirection(Vec3 parentScale) { return Sign(parentScale.x * parentScale.y); }

// A world scale of 6 below a parent scale of 2 gives 3. A parent scale of zero has no answer, so
// the fallback stands.
float Unscale(float worldScale, float parentScale, float fallback) {
    return parentScale == 0 ? fallback : worldScale / parentScale;
}

}  // namespace

// Clears the pointer as it takes it, so a component constructed later without Attach does not end
// up with this object.
Component::Component() : object(std::exchange(attachingTo, nullptr)) {}

Object::Object() : instanceId(--lastRunTimeId) {}
Object::~Object() = default;

Ref<Object> Object::Create(std::string name, Ref<Object> parent) {
    World& world = World::Current();
    // The constructor is private, so std::make_unique could not call it. Without a parent the
    // object goes below the world's top and is a root.
    Object& made = (parent ? *parent : *world.top).Adopt(std::unique_ptr<Object>(new Object));
    made.name = std::move(name);
    world.Refresh(made);
    return &made;
}

void Object::Describe(Type<Object>& type) {
    type.Property("at", &Object::LocalPosition, &Object::SetLocalPosition);
    type.Property(
        "x", +[](Object& self) { return self.localPosition.x; },
        +[](Object& self, float x) { self.SetLocalPosition(self.localPosition.WithX(x)); });
    type.Property(
        "y", +[](Object& self) { return self.localPosition.y; },
        +[](Object& self, float y) { self.SetLocalPosition(self.localPosition.WithY(y)); });
    type.Property("angle", &Object::LocalAngle, &Object::SetLocalAngle);
    type.Property(
        "scale", +[](Object& self) { return self.localScale.XY(); },
        +[](Object& self, Vec2 scale) {
            // Content gives two numbers, so the z scale is carried over.
            self.SetLocalScale({scale, self.localScale.z});
        });
    type.Property("active", &Object::IsActive, &Object::SetActive);
    type.Property("layer", &Object::Layer, &Object::SetLayer);
    type.Field("tag", &Object::tag);
    type.Method("SetActive", &Object::SetActive);
    type.Method(
        "Destroy", +[](Object& self) { self.Destroy(); });
}

void Object::SetLayer(int value) {
    // Thrown before anything is stored, so the old layer stays.
    if (value < 0 || value >= kLayerCount) throw std::out_of_range(Concat("there is no layer ", value));
    if (std::exchange(layer, value) != value) World::Current().NoteChange(*this);
}

std::string Object::Path() const { return Parent() ? parent->Path() + "/" + name : name; }

void Object::SetActive(bool value) {
    if (std::exchange(active, value) != value) World::Current().Refresh(*this);
}

void Object::Destroy(float delay) { World::Current().DestroyLater(*this, delay); }

void Object::KeepAcrossScenes() {
    // SetParent clears the persistent flag when it moves the object, so the flag has to be set
    // after it.
    SetParent(nullptr);
    persistent = true;
}

void Object::SetLocalPosition(Vec3 value) {
    if (!Identical(std::exchange(localPosition, value), value)) MarkMoved();
}

void Object::SetLocalAngle(float degrees) {
    // Wrapped before comparing, so setting 370 on an object at 10 counts as no change.
    const float wrapped = Repeat(degrees, 360);
    if (std::exchange(localAngle, wrapped) != wrapped) MarkMoved();
}

void Object::SetLocalScale(Vec3 value) {
    if (!Identical(std::exchange(localScale, value), value)) MarkMoved();
}

void Object::SetAnchorPoint(Vec2 point) {
    if (!Identical(std::exchange(anchorPoint, point), point)) MarkMoved();
}

void Object::SetPosition(Vec3 value) {
    if (Identical(Position(), value)) return;
    // RefreshPose adds the anchor to the local position, so it is taken off here.
    localPosition = (parent ? parent->ToLocal(value) : value) - anchorPoint;
    // Must come before the exact pose is written below, as it marks the pose stale. Position() has
    // just refreshed it, so the call is not cut short and reaches everything below.
    MarkMoved();
    // The trip through the parent's space rounds, but what was set must read back exactly.
    RefreshPose();
    // A parent flattened to zero area cannot place its child at an arbitrary point, so the
    // computed pose is kept.
    if (parent && parent->WorldTransform().Determinant() == 0) return;
    pose.transform.origin = value.XY();
    pose.z = value.z;
}

void Object::SetAngle(float degrees) {
    if (degrees == Angle()) return;
    // Undoes the sum in RefreshPose. Below a mirrored parent at 30, a wanted 50 gives (50 - 30) *
    // -1 = -20, stored as 340; read back, 30 - 340 wraps to 50.
    SetLocalAngle(parent ? (degrees - parent->Angle()) * TurnDirection(parent->WorldScale()) : degrees);
}

// Depth is only shifted and never scaled or turned, the same as in RefreshPose.
Vec3 Object::ToWorld(Vec3 localPoint) const {
    return {WorldTransform().Point(localPoint.XY()), WorldPose().z + localPoint.z};
}

Vec3 Object::ToLocal(Vec3 worldPoint) const {
    return {WorldTransform().Inverse().Point(worldPoint.XY()), worldPoint.z - WorldPose().z};
}

void Object::RefreshPose() const {
    static constexpr Pose kOrigin;
    // Refreshes stale parents first, so a pose is never fresh below a stale one, which MarkMoved
    // relies on.
    const Pose& above = parent ? parent->WorldPose() : kOrigin;
    pose.transform = above.transform * Affine::From(anchorPoint + localPosition.XY(), localAngle, localScale.XY());
    pose.z = above.z + localPosition.z;
    pose.angle = Repeat(above.angle + localAngle * TurnDirection(above.scale), 360);
    pose.scale = Scale(above.scale, localScale);
    poseStale = false;
}

void Object::MarkMoved() {
    // A stale pose means that everything below is stale too, so the walk can stop. Several moves
    // without a read in between therefore call OnMoved once.
    if (std::exchange(poseStale, true)) return;
    for (const auto& component : components) {
        if (component->GetType().Overrides(Phase::OnMoved)) component->OnMoved();
    }
    for (const auto& child : children) child->MarkMoved();
}

// Only the world's top object has no parent, so a parent without one is that object and is not
// shown.
Ref<Object> Object::Parent() const { return parent && parent->parent ? parent : nullptr; }

Ref<Object> Object::Root() { return Parent() ? parent->Root() : this; }

void Object::SetParent(Ref<Object> newParent, Keep keep) {
    if (newParent == Parent()) return;
    // IsWithin is true for the object itself, so this also refuses making it its own child.
    if (newParent && newParent->IsWithin(this)) {
        Log::Error(Path(), " cannot become a child of ", newParent->Path());
        return;
    }
    // A copy, because the cached pose is recomputed once the parent changes.
    const Pose before = WorldPose();
    World& world = World::Current();
    // Has to precede Detach, which clears the parent pointer.
    world.NoteChange(*parent);  // What it leaves.
    (newParent ? *newParent : *world.top).Adopt(Detach());
    persistent = false;
    // The anchor was a point in the old parent's space and means nothing in the new one.
    anchorPoint = {};
    if (keep == Keep::WorldPose) {
        // Position goes last: SetPosition writes the exact world pose, and a later change of scale
        // or angle would mark it stale and lose it.
        const Vec3 above = parent->WorldScale();
        SetLocalScale({Unscale(before.scale.x, above.x, localScale.x), Unscale(before.scale.y, above.y, localScale.y),
                       Unscale(before.scale.z, above.z, localScale.z)});
        SetAngle(before.angle);
        SetPosition({before.transform.origin, before.z});
    }
    world.Refresh(*this);
}

bool Object::IsWithin(Ref<Object> ancestor) const { return ancestor == this || (parent && parent->IsWithin(ancestor)); }

Object& Object::Adopt(std::unique_ptr<Object> child) {
    // Set before MarkMoved, so that an OnMoved that reads the pose gets it relative to the new
    // parent. A newly made object is already stale, so no OnMoved runs for it.
    child->parent = this;
    child->MarkMoved();
    return *children.emplace_back(std::move(child));
}

std::unique_ptr<Object> Object::Detach() {
    const auto place = parent->children.begin() + SiblingIndex();
    // Taken out before the erase, which then destroys only an empty pointer. The caller owns the
    // object from here on.
    std::unique_ptr<Object> self = std::move(*place);
    parent->children.erase(place);
    parent = nullptr;
    return self;
}

Ref<Object> Object::Child(int index) const { return HasIndex(children, index) ? children[index].get() : nullptr; }

std::vector<Ref<Object>> Object::Children() const {
    std::vector<Ref<Object>> copy;
    copy.reserve(children.size());
    for (const auto& child : children) copy.push_back(child.get());
    return copy;
}

int Object::SiblingIndex() const {
    const auto& siblings = parent->children;
    // Needs a parent, which roots have too: they are counted among the top object's children.
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

Component& Object::Attach(const TypeInfo& type) {
    // Set right before create, as the Component constructor picks it up.
    attachingTo = this;
    Component& component = *components.emplace_back(type.create());
    component.ownType = &type;
    // The first four types are noted in step with the component list, so slot i describes
    // component i; later ones are not noted.
    if (components.size() <= kNotedTypes) notedTypes[components.size() - 1] = type.index;
    componentPhases |= type.phases;
    return component;
}

Component& Object::AddRegistered(const std::type_info& type) {
    const TypeInfo* info = TypeInfo::Registered(type);
    if (!info) throw std::logic_error(Concat(type.name(), " lacks its ROAM_COMPONENT line"));
    Component& component = Attach(*info);
    // Runs before Refresh, so the component is built by the time it can wake.
    component.RunGuarded("OnBuilt", [&] { component.OnBuilt(); });
    World::Current().NoteChange(*this);
    World::Current().Refresh(component);
    return component;
}

}  // namespace roam
