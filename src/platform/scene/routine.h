#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace roam {

/// Names a running routine or a delayed call; 0 names none.
using TaskId = int;

/// What a routine waits for. It always goes on in a later frame, after that frame's updates.
struct Wait {
    float seconds = 0;
    bool scaled = true;
};
inline Wait NextFrame() { return {0, false}; }
inline Wait Seconds(float seconds) { return {seconds, true}; }

/// A procedure that spans frames. Take its parameters by value, and do not write it as a lambda.
///
///   Routine Door::CloseLater(float delay) {
///       co_await Seconds(delay);
///       while (blocked) co_await NextFrame();
///       co_await Swing();  // another Routine, run to its end
///   }
///   StartRoutine(CloseLater(2));
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(handle, other.handle);
        return *this;
    }
    ~Routine() {
        if (handle) handle.destroy();
    }

    /// Runs up to the next wait and stores it. False when the routine has ended instead.
    bool Resume(Wait& wait);

private:
    explicit Routine(Handle handle) : handle(handle) {}

    Handle handle;
};

struct Routine::promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    std::suspend_always await_transform(Wait next) {
        wait = next;
        return {};
    }
    std::suspend_always await_transform(Routine&& next) {
        inner = std::move(next);
        return {};
    }

    Wait wait;
    Routine inner;
    std::exception_ptr failure;
};

}  // namespace roam
