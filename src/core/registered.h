#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace roam {

/// What a lower folder needs of a system above it: the interface `T` says it, and the one component above that answers
/// it registers as it wakes. The registration ends with that component, or when it says so.
template <typename T>
class Registered {
public:
    /// The one that answers; null before it wakes and once it is gone.
    static T* Current() { return holder ? current : nullptr; }
    /// The component that answers, for where it stands in the scene; null as `Current()` is.
    static Ref<Component> Answerer() { return holder; }

protected:
    Registered() = default;
    ~Registered() { EndCurrent(); }

    /// `self` is the component that answers, whose destruction ends the registration.
    void BecomeCurrent(Component& self) {
        holder = &self;
        current = static_cast<T*>(this);
        registrant = this;
    }
    void EndCurrent() {
        if (registrant != this) return;
        holder = nullptr;
        current = nullptr;
        registrant = nullptr;
    }

private:
    static inline Ref<Component> holder;
    static inline T* current = nullptr;
    static inline const Registered* registrant = nullptr;
};

}  // namespace roam
