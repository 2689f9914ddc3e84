/*
 * Turns a stream of input events into a state that stays fixed for a frame. The InputFeed calls
 * only append to a queue; BeginFrame() ages the fingers, clears what lasts one frame and applies
 * the queue, and the Input calls read the result. An event that would hide an earlier one, such as
 * a release in the frame of its press, stays queued for a later frame. All of it lives in one
 * global state without a lock, so feeding and reading belong on one thread.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <deque>
#include <optional>
#include <vector>

namespace roam {
namespace {

constexpr float kPinchPerNotch = 1.15f;
// Counts on ScrollLock being the last Key; a key added after it would fall outside the bit sets.
constexpr size_t kKeyCount = static_cast<size_t>(Key::ScrollLock) + 1;

struct Event {
    enum class Kind { Down, Move, Up, Wheel, KeyDown, KeyUp, Text, ReleaseAll } kind;
    int id = 0;  ///< A finger or a key.
    Vec2 position{};
    float notches = 0;
    std::string text{};
};

struct State {
    std::deque<Event> queue;
    std::vector<Finger> fingers;
    std::vector<int> justRemoved;  ///< These ids stay away for a frame, so that pollers see two separate touches.
    std::optional<int> primary;
    Vec2 pointer;
    bool pointerShown = false;  ///< A finger or the mouse has been somewhere.
    float wheel = 0;
    std::bitset<kKeyCount> held;
    std::bitset<kKeyCount> pressed;
    std::string typed;
} state;

// The pointer goes stale as soon as a finger is added or erased, so it is not kept between events.
Finger* FindFinger(int id) {
    const auto found = std::ranges::find(state.fingers, id, &Finger::id);
    return found == state.fingers.end() ? nullptr : &*found;
}

const Finger* Primary() { return state.primary ? FindFinger(*state.primary) : nullptr; }

void AgeFingers() {
    state.justRemoved.clear();
    for (Finger& finger : state.fingers) {
        finger.delta = {};
        // An Ended finger has been seen for its one frame, so it goes now, and its id is noted to
        // keep it from landing again at once.
        if (finger.phase == FingerPhase::Ended) {
            state.justRemoved.push_back(finger.id);
        } else {
            finger.phase = FingerPhase::Still;
        }
    }
    std::erase_if(state.fingers, [](const Finger& finger) { return finger.phase == FingerPhase::Ended; });
    // The other fingers do not inherit the role: there is no primary until a finger lands on an
    // empty screen.
    if (!Primary()) state.primary.reset();
}

void MoveFinger(Finger& finger, Vec2 position) {
    if (position == finger.position) return;
    // Adds up over the frame: moves from x 10 to 14 and then to 20 leave a delta of 10.
    finger.delta += position - finger.position;
    finger.position = position;
    finger.phase = FingerPhase::Moved;
}

// Each of these answers false when its event has to wait for the next frame.

bool ApplyDown(const Event& event) {
    // A second press of a finger that is down is dropped as done; one that ended in this frame
    // waits.
    if (const Finger* finger = FindFinger(event.id)) return finger->phase != FingerPhase::Ended;
    // Suppose a finger's release applies in frame 5 with a new press queued behind it. The press
    // waits in 5, where the finger is Ended, and in 6, where its id is in justRemoved, and lands
    // in 7.
    if (std::ranges::count(state.justRemoved, event.id) > 0) return false;
    if (state.fingers.empty()) state.primary = event.id;
    state.fingers.push_back({event.id, FingerPhase::Began, event.position, {}});
    return true;
}

bool ApplyMoveOrUp(const Event& event) {
    Finger* finger = FindFinger(event.id);
    if (!finger) {
        // Finger 0 with nothing on the screen is the hovering mouse. Other events for an unknown
        // finger are dropped.
        if (event.id == 0 && state.fingers.empty()) {
            state.pointer = event.position;
            state.pointerShown = true;
        }
        return true;
    }
    // Began has to last a whole frame, so a move or release waits for the next; nothing may follow
    // Ended either.
    if (finger->phase == FingerPhase::Began || finger->phase == FingerPhase::Ended) return false;
    MoveFinger(*finger, event.position);
    if (event.kind == Event::Kind::Up) finger->phase = FingerPhase::Ended;
    return true;
}

bool ApplyKeyDown(const Event& event) {
    // Repeats of a held key are swallowed, except for Backspace, which deletes again with each
    // one.
    if (state.held[event.id] && static_cast<Key>(event.id) != Key::Backspace) return true;
    // Readers take a frame's keys first and its text second.
    if (state.pressed.any() || !state.typed.empty()) return false;
    state.pressed[event.id] = true;
    state.held[event.id] = true;
    return true;
}

bool ApplyReleaseAll() {
    // A finger that began in this frame must be seen as such before it is lifted.
    if (std::ranges::count(state.fingers, FingerPhase::Began, &Finger::phase) > 0) return false;
    for (Finger& finger : state.fingers) finger.phase = FingerPhase::Ended;
    state.held.reset();
    return true;
}

bool Apply(const Event& event) {
    switch (event.kind) {
        case Event::Kind::Down: return ApplyDown(event);
        case Event::Kind::Move:
        case Event::Kind::Up: return ApplyMoveOrUp(event);
        case Event::Kind::KeyDown: return ApplyKeyDown(event);
        case Event::Kind::ReleaseAll: return ApplyReleaseAll();
        // Needs no wait: pressed still shows the press for this frame when held is cleared.
        case Event::Kind::KeyUp: state.held[event.id] = false; break;
        case Event::Kind::Wheel: state.wheel += event.notches; break;
        case Event::Kind::Text: state.typed += event.text; break;
    }
    return true;
}

/// Applies what can be applied. A finger's waiting event holds back only that finger's later ones, so that two
/// fingers can land in one frame; the keyboard counts as one more finger.
void ApplyQueue() {
    constexpr int kKeyboard = -1;
    std::vector<int> waiting;
    std::deque<Event> later;
    bool allWait = false;
    for (Event& event : state.queue) {
        // Relies on Down, Move and Up standing first in Kind; whatever comes after them counts as
        // the keyboard.
        const int source = event.kind <= Event::Kind::Up ? event.id : kKeyboard;
        const bool releasesAll = event.kind == Event::Kind::ReleaseAll;
        // A release of everything must keep its place, so it waits for all that is queued before
        // it and, once waiting, holds back all that follows. For the rest, take a press of 0, a
        // release of 0 and a press of 1: the first applies, the second waits because 0 has just
        // begun, and the third still lands in this frame.
        const bool heldBack = allWait || (releasesAll ? !later.empty() : std::ranges::count(waiting, source) > 0);
        if (!heldBack && Apply(event)) continue;
        allWait = allWait || releasesAll;
        waiting.push_back(source);
        later.push_back(std::move(event));
    }
    // What had to wait keeps its order and is tried first in the next frame, ahead of newer
    // events.
    state.queue = std::move(later);
}

}  // namespace

std::span<const Finger> Input::Fingers() { return state.fingers; }
bool Input::PointerPressed() { return Primary() && Primary()->phase == FingerPhase::Began; }
bool Input::PointerHeld() { return Primary() && Primary()->phase != FingerPhase::Ended; }
bool Input::PointerReleased() { return Primary() && Primary()->phase == FingerPhase::Ended; }
Vec2 Input::PointerPosition() { return state.pointer; }
bool Input::HasPointer() { return state.pointerShown; }
float Input::Wheel() { return state.wheel; }
// Notches multiply: 2 give 1.15 * 1.15 = 1.3225, -1 gives about 0.87 and 0 gives 1.
float Input::WheelPinch() { return std::pow(kPinchPerNotch, state.wheel); }
bool Input::KeyPressed(Key key) { return state.pressed[static_cast<size_t>(key)]; }
const std::string& Input::TypedText() { return state.typed; }

void InputFeed::FingerDown(int id, Vec2 position) { state.queue.push_back({Event::Kind::Down, id, position}); }
void InputFeed::FingerMove(int id, Vec2 position) { state.queue.push_back({Event::Kind::Move, id, position}); }
void InputFeed::FingerUp(int id, Vec2 position) { state.queue.push_back({Event::Kind::Up, id, position}); }
void InputFeed::Wheel(float notches) { state.queue.push_back({.kind = Event::Kind::Wheel, .notches = notches}); }
void InputFeed::KeyDown(Key key) { state.queue.push_back({Event::Kind::KeyDown, static_cast<int>(key)}); }
void InputFeed::KeyUp(Key key) { state.queue.push_back({Event::Kind::KeyUp, static_cast<int>(key)}); }
void InputFeed::Text(std::string_view utf8) {
    state.queue.push_back({.kind = Event::Kind::Text, .text = std::string(utf8)});
}
void InputFeed::ReleaseAll() { state.queue.push_back({Event::Kind::ReleaseAll}); }

void InputFeed::BeginFrame() {
    // Ageing comes before the queue, or a finger that begins in this frame would turn Still before
    // anyone saw it.
    AgeFingers();
    state.wheel = 0;
    state.pressed.reset();
    state.typed.clear();
    if (!state.queue.empty()) ApplyQueue();
    if (const Finger* primary = Primary()) {
        // Without a primary the last position stays, so a reader still finds where the pointer was
        // lifted.
        state.pointer = primary->position;
        state.pointerShown = true;
    }
}

void InputFeed::Reset() { state = {}; }

}  // namespace roam
