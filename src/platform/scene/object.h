#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/math/affine.h"
#include "platform/scene/ref.h"

namespace roam {

class Component;
class TypeInfo;
template <class T>
class Type;

/// Whether a search looks at inactive objects.
enum class Inactive { Skip, Include };
/// What stays as it is when an object changes its parent.
enum class Keep { WorldPose, LocalPose };

namespace detail {

/// Tells whether a component is of some type; the answer is remembered for each component type.
class ComponentFilter {
public:
    explicit ComponentFilter(bool (*test)(Component*)) : test(test) {}
    bool Accepts(Component& component) const;
    /// 1 or 0 once a component of that type has been asked about, else -1.
    int Known(int typeIndex) const { return typeIndex < static_cast<int>(answers.size()) ? answers[typeIndex] : -1; }

private:
    bool (*test)(Component*);
    mutable std::vector<signed char> answers;
};

// Defined in component.h, which is the header to include.
template <class T>
const ComponentFilter& FilterFor();
template <class T>
Ref<T> Downcast(Component* component);

}  // namespace detail

/// A node of the scene: a name, a pose, children, and components that give it behaviour.
class Object final : public Referable {
public:
    /// A new, empty, active object.
    static Ref<Object> Create(std::string name, Ref<Object> parent = {});
    ~Object() override;
    static void Describe(Type<Object>& type);

    std::string name;
    std::string tag;

    /// 0..31, for physics and cameras.
    int Layer() const { return layer; }
    void SetLayer(int value);
    /// Unique among living objects, and for those authored in a scene the same on every device.
    int InstanceId() const { return instanceId; }
    /// The template that this is the root of an instance of; "" when there is none. Copies keep it.
    const std::string& TemplatePath() const { return templatePath; }
    /// "kitchen/fridge/door"
    std::string Path() const;
    /// The revision of the scenes (`Scenes::Revision()`) at the last change to the hierarchy at or below this object,
    /// or 0 when nothing has changed here since it was made below another: what was derived from its part of the
    /// hierarchy holds for as long as this is no later.
    uint64_t SubtreeRevision() const { return subtreeRevision; }

    // Life

    /// Its own flag.
    bool IsActive() const { return active; }
    /// Its own flag and that of every parent.
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// Wakes, enables or disables what lies below before it returns.
    void SetActive(bool value);
    /// Ends and frees it with its children at the end of the frame, or of the frame in which the delay has passed.
    void Destroy(float delay = 0);
    /// Makes this a root that survives scene loads, for as long as it stays a root.
    void KeepAcrossScenes();

    // Pose. Angles are counter-clockwise degrees and read back as 0..360.

    Vec3 LocalPosition() const { return localPosition; }
    float LocalAngle() const { return localAngle; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 value);
    void SetLocalAngle(float degrees);
    void SetLocalScale(Vec3 value);
    /// The point in its parent's space that the local position counts from. Only the interface moves it from zero.
    void SetAnchorPoint(Vec2 point);

    Vec3 Position() const { return {WorldPose().transform.origin, WorldPose().z}; }
    float Angle() const { return WorldPose().angle; }
    /// The product of its own and its parents' scales.
    Vec3 WorldScale() const { return WorldPose().scale; }
    void SetPosition(Vec3 value);
    void SetAngle(float degrees);

    /// From its own space to the world's.
    const Affine& WorldTransform() const { return WorldPose().transform; }
    Vec3 ToWorld(Vec3 localPoint) const;
    Vec3 ToLocal(Vec3 worldPoint) const;

    // Hierarchy

    /// Null for a root.
    Ref<Object> Parent() const;
    Ref<Object> Root();
    /// Makes it the last child of `newParent`, or a root. A parent that lies below it is refused with an error.
    void SetParent(Ref<Object> newParent, Keep keep = Keep::WorldPose);
    /// True for itself too.
    bool IsWithin(Ref<Object> ancestor) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    /// Null when there is no such child.
    Ref<Object> Child(int index) const;
    /// A copy of the list, which is safe to walk while children come and go.
    std::vector<Ref<Object>> Children() const;
    int SiblingIndex() const;

    /// By exact path from here ("door/handle"), active or not.
    Ref<Object> FindChild(std::string_view path) const;
    /// As content refers to objects: by name or the end of a path, among its own descendants (shallowest first), then
    /// among its parent's, and so outward. "." is this object and ".." its parent.
    Ref<Object> FindNearest(std::string_view pathEnd);
    /// Whether its path ends with these whole segments.
    bool PathEndsWith(std::string_view pathEnd) const;

    // Components. T may be a base class or an interface.

    /// Adds a component with its default fields. On an active object it wakes at once.
    template <class T>
    Ref<T> Add() {
        return detail::Downcast<T>(&AddRegistered(typeid(T)));
    }

    /// On this object.
    template <class T>
    Ref<T> Find() const {
        return detail::Downcast<T>(First(detail::FilterFor<T>()));
    }
    template <class T>
    std::vector<Ref<T>> FindAll() const {
        return Gather<T>(Depth::Self, Inactive::Include);
    }
    /// On this object, active or not, and then below it, depth first.
    template <class T>
    Ref<T> FindInChildren(Inactive inactive = Inactive::Skip) const {
        return detail::Downcast<T>(FirstBelow(detail::FilterFor<T>(), inactive));
    }
    template <class T>
    std::vector<Ref<T>> FindAllInChildren(Inactive inactive = Inactive::Skip) const {
        return Gather<T>(Depth::Subtree, inactive);
    }
    /// On this object and then upward, active or not.
    template <class T>
    Ref<T> FindInParents() const {
        return detail::Downcast<T>(FirstAbove(detail::FilterFor<T>()));
    }
    /// By the name that content uses.
    Ref<Component> FindComponent(std::string_view typeName) const;

    /// The live lists, for platform code that walks the tree without running game code.
    const std::vector<std::unique_ptr<Object>>& OwnedChildren() const { return children; }
    const std::vector<std::unique_ptr<Component>>& OwnedComponents() const { return components; }

private:
    friend class World;
    friend class TreeBuilder;

    enum class Depth { Self, Subtree };
    struct Pose {
        Affine transform;
        float z = 0;
        float angle = 0;
        Vec3 scale = kUnitScale;
    };

    Object();

    const Pose& WorldPose() const {
        if (poseStale) RefreshPose();
        return pose;
    }
    void RefreshPose() const;
    void MarkMoved();

    Object& Adopt(std::unique_ptr<Object> child);
    std::unique_ptr<Object> Detach();
    Object* Descendant(std::string_view pathEnd) const;

    Component& Attach(const TypeInfo& type);
    Component& AddRegistered(const std::type_info& type);
    Component* First(const detail::ComponentFilter& filter) const;
    Component* FirstBelow(const detail::ComponentFilter& filter, Inactive inactive) const;
    Component* FirstAbove(const detail::ComponentFilter& filter) const;
    void Collect(const detail::ComponentFilter& filter, Depth depth, Inactive inactive,
                 std::vector<Component*>& found) const;

    template <class T>
    std::vector<Ref<T>> Gather(Depth depth, Inactive inactive) const {
        std::vector<Component*> found;
        Collect(detail::FilterFor<T>(), depth, inactive, found);
        std::vector<Ref<T>> typed;
        typed.reserve(found.size());
        for (Component* component : found) typed.push_back(detail::Downcast<T>(component));
        return typed;
    }

    Object* parent = nullptr;  ///< A root's is the world's own unseen object, which has none.
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;
    std::string templatePath;
    int instanceId = 0;
    int layer = 0;
    uint64_t subtreeRevision = 0;
    /// The phases that its components override, or did before one was removed: walks for them pass over the rest.
    unsigned componentPhases = 0;
    /// The types of its first components, by index: most searches find nothing, and pass over these without reading
    /// each component.
    static constexpr size_t kNotedTypes = 4;
    std::array<int, kNotedTypes> notedTypes{};
    bool active = true;
    bool activeInHierarchy = false;
    bool persistent = false;

    Vec2 anchorPoint;
    Vec3 localPosition;
    float localAngle = 0;
    Vec3 localScale = kUnitScale;
    mutable Pose pose;
    mutable bool poseStale = true;  ///< When set, it is set on everything below too.
};

}  // namespace roam
