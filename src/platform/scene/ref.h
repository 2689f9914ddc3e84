#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace roam {

/// Whatever a Ref can point at: objects and components.
class Referable {
public:
    Referable();
    virtual ~Referable();
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

private:
    template <class T>
    friend class Ref;

    uint32_t* life;  ///< A counter that outlives this, and steps on when this dies.
};

namespace detail {
[[noreturn]] void ThrowNullRef(const char* signature);
}

/// A reference that reads as null once its target is destroyed. Pass it by value; T may be only declared.
/// Using a null one ends the running callback with a logged error.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target(target) {
        if (!target) return;
        if constexpr (std::is_base_of_v<Referable, T>) {
            life = static_cast<const Referable*>(target)->life;
        } else {
            life = dynamic_cast<const Referable&>(*target).life;  // T is an interface of some component.
        }
        generation = *life;
    }
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target or null. Do not keep the pointer beyond the frame.
    T* Get() const { return life && *life == generation ? target : nullptr; }
    explicit operator bool() const { return life && *life == generation; }

    /// Asks for the target's memory ahead of its use, for a loop over many: its counter, and the first two cache lines
    /// of the target, where a component's own fields begin. Reads nothing, and costs nothing if the target is gone.
    void Prefetch() const {
        if (!target) return;
        __builtin_prefetch(life);
        __builtin_prefetch(target);
        __builtin_prefetch(reinterpret_cast<const char*>(target) + kCacheLine);
    }

    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!life || *life != generation) detail::ThrowNullRef(__PRETTY_FUNCTION__);
        return target;
    }

    /// The same target as a derived type or an interface; null when it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    static constexpr size_t kCacheLine = 64;

    T* target = nullptr;
    const uint32_t* life = nullptr;
    uint32_t generation = 0;
};

}  // namespace roam
