#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace roam {

class ContentReport;

/// One behaviour of an object. Derive from it (first, before any interface), override the callbacks that are needed,
/// and in the .cpp file include "platform/scene/type.h", write `Describe` and say `ROAM_COMPONENT(Name);`.
///
/// An exception ends the one callback that it came from, and is logged as an error.
class Component : public Referable {
public:
    /// Components are made by content or by Object::Add, never directly.
    Component();

    /// The object this belongs to.
    const Ref<Object> object;

    const TypeInfo& GetType() const { return *ownType; }

    /// A disabled component wakes and ends, but does not start or update.
    bool IsEnabled() const { return ownEnabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return ownEnabled && object->IsActiveInHierarchy(); }

    /// Runs at once up to its first wait. It stops when the object is deactivated; on an inactive one it never begins.
    TaskId StartRoutine(Routine routine);
    /// Calls once, in a later frame, after that much game time, whether or not the object is active by then.
    TaskId After(float seconds, std::function<void()> call);
    /// Stops one routine or delayed call, if it is still to run.
    void Cancel(TaskId task);
    void StopRoutines();

    /// Wraps a callback for something that may answer late: it does nothing once this component is gone.
    template <class Callback>
    auto WhileAlive(Callback callback) {
        return [self = Ref<Component>(this), callback](auto&&... arguments) mutable {
            if (self) self->RunGuarded("callback", [&] { callback(arguments...); });
        };
    }
    /// Runs code on this component's behalf, as the engine runs its callbacks.
    void RunGuarded(const char* what, const std::function<void()>& code);

    /// Once, when its whole tree has been loaded or copied, before anything in it wakes, even on an inactive object.
    /// For deriving fields from other fields only: the content check runs it too.
    virtual void OnBuilt() {}
    /// Once, as soon as the object is first active.
    virtual void Wake() {}
    virtual void OnEnable() {}
    /// Once, some time after waking and before the first update.
    virtual void Start() {}

    /// The phases of a frame, in their order. Animate and Pose are for animators and skeletons.
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void Animate() {}
    virtual void Pose() {}
    virtual void LateUpdate() {}

    virtual void OnDisable() {}
    /// Once, at destruction, if it ever woke. Everything destroyed along with it can still be reached.
    virtual void End() {}

    /// The object's world pose has changed since it was last read. Only take a note here: do not read or move anything.
    virtual void OnMoved() {}

    /// These reach every woken component of an active object.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnLowMemory() {}
    virtual void OnQuit() {}

    /// The content check calls this, after OnBuilt, on a tree that never wakes.
    virtual void Validate(ContentReport& /*report*/) {}

private:
    friend class Object;
    friend class World;

    void ReportFailure(const char* what, const std::exception& error) const;

    const TypeInfo* ownType = nullptr;
    bool ownEnabled = true;
    bool hasWoken = false;
    bool hasStarted = false;
    bool hasEnded = false;
    bool isRunning = false;  ///< Between OnEnable and OnDisable.
};

namespace detail {

template <class T>
const ComponentFilter& FilterFor() {
    static const ComponentFilter filter([](Component* component) { return dynamic_cast<T*>(component) != nullptr; });
    return filter;
}

template <class T>
Ref<T> Downcast(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace detail

}  // namespace roam
