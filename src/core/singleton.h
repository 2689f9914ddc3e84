#pragma once

#include "platform/scene/component.h"

namespace roam {

/// The base of a manager of which there is one at a time. The first to wake registers; one that wakes while the first
/// lives destroys its own object. A manager that must outlive its scene asks for that itself.
template <class T>
class Singleton : public Component {
public:
    /// Null before the manager wakes and once it is destroyed.
    static Ref<T> Instance() { return instance; }

    /// An override calls this one, and then does nothing more if `IsDuplicate`.
    void Wake() override {
        if (!instance) {
            instance = static_cast<T*>(this);
            return;
        }
        SetEnabled(false);  // Destruction waits for the end of the frame, and a duplicate must not start meanwhile.
        object->Destroy();
    }

protected:
    bool IsDuplicate() const { return instance.Get() != this; }

private:
    static inline Ref<T> instance;
};

}  // namespace roam
