/*
 * Runs one state machine over parameters that its caller owns. In a frame Choose may enter another
 * state, then Advance moves time and gathers used triggers and due calls in the Outcome.
 * Transitions without an exit time are tested in Choose. Those with one are found in Advance,
 * which stops at the exit and leaves `due` and `owed` for the next Choose to act on.
 */
#include "platform/animation/state_machine.h"

#include <algorithm>
#include <cmath>

#include "platform/math/scalar.h"

namespace roam {
namespace {

using Condition = StateMachine::Condition;
using Transition = StateMachine::Transition;

bool Holds(const Condition& condition, int value) {
    switch (condition.test) {
        case Condition::Test::Equal: return value == condition.value;
        case Condition::Test::Unequal: return value != condition.value;
        case Condition::Test::Less: return value < condition.value;
        case Condition::Test::Greater: return value > condition.value;
        case Condition::Test::Fired: return value != 0;
    }
    return false;
}

// All conditions must hold, so a transition without conditions is open.
bool IsOpen(const Transition& transition, std::span<const int> parameters) {
    for (const Condition& condition : transition.conditions) {
        if (!Holds(condition, parameters[condition.parameter])) return false;
    }
    return true;
}

void UseTriggers(const Transition& transition, StatePlayer::Outcome& outcome) {
    for (const Condition& condition : transition.conditions) {
        if (condition.test == Condition::Test::Fired) outcome.usedTriggers.push_back(condition.parameter);
    }
}

void Apply(const std::vector<StateMachine::Write>& writes, std::span<int> parameters) {
    for (const StateMachine::Write& write : writes) parameters[write.parameter] = write.value;
}

// The length check also guards the divisions by clip length in ClipTime, NextExit and
// CollectCalls.
bool Repeats(const Clip& clip) { return clip.loops && clip.length > 0; }

}  // namespace

StatePlayer::StatePlayer(const StateMachine& machine) : machine(&machine), state(&machine.states[machine.initial]) {
    // With `time` at the end and `fresh` off no event fires, since CollectCalls leaves out the
    // moment it starts from. The state's onEnter writes still come, in Begin.
    if (machine.startsFinished && !state->clip.loops) {
        time = state->clip.length;
        fresh = false;
    }
}

const Transition* StatePlayer::Choose(std::span<int> parameters, Outcome& outcome) {
    Begin(parameters);
    // Enter clears `owed`, so it is saved first. The conditions held in the last Advance and are
    // not tested again, and a due transition goes before those that need no exit time.
    if (const Transition* taken = due) {
        const float rest = owed;
        Enter(taken->to, parameters);
        owed = rest;
        return taken;
    }
    for (const Transition& transition : state->transitions) {
        if (transition.exitTime || !IsOpen(transition, parameters)) continue;
        UseTriggers(transition, outcome);
        Enter(transition.to, parameters);
        return &transition;
    }
    return nullptr;
}

void StatePlayer::Advance(float seconds, std::span<int> parameters, Outcome& outcome) {
    const double wanted = time + seconds + owed;
    double until = wanted;
    for (const Transition& transition : state->transitions) {
        if (!transition.exitTime || !IsOpen(transition, parameters)) continue;
        const double exit = NextExit(*transition.exitTime);
        // Keeps the earliest exit, and the first listed among equals. From 0.9 with a step of 0.2
        // and an exit at 1.0, time stops at 1.0 and 0.1 is owed.
        if (due ? exit >= until : exit > until) continue;
        until = exit;
        due = &transition;
    }
    if (due) UseTriggers(*due, outcome);
    // Capped at one frame, or a ring of states shorter than a frame would run up a debt for ever.
    owed = std::min(static_cast<float>(wanted - until), seconds);
    // Needs the old `time` and `fresh`, so it must come before they change.
    if (!state->clip.events.empty()) CollectCalls(until, outcome);
    time = until;
    fresh = false;
}

bool StatePlayer::IsWaiting() const {
    return !due && !fresh && state->clip.tracks.empty() && state->clip.events.empty() &&
           std::ranges::none_of(state->transitions, [](const Transition& way) { return way.exitTime.has_value(); });
}

void StatePlayer::Rest(float seconds) {
    time = time + seconds + owed;
    owed = 0;
}

void StatePlayer::Jump(int index, float normalizedTime, std::span<int> parameters) {
    Enter(index, parameters);
    if (!std::isfinite(normalizedTime)) return;
    // With a 2 s clip, -0.25 wraps to 0.75 and lands at 1.5 s. Events at time 0 are left to fire
    // only if the jump lands exactly there.
    if (normalizedTime < 0) normalizedTime = Repeat(normalizedTime, 1);
    time = static_cast<double>(normalizedTime) * (state->clip.length > 0 ? state->clip.length : 1);
    fresh = time == 0;
}

float StatePlayer::NormalizedTime() const {
    return static_cast<float>(state->clip.length > 0 ? time / state->clip.length : time);
}

float StatePlayer::ClipTime() const {
    const Clip& clip = state->clip;
    if (!Repeats(clip)) return static_cast<float>(time);
    const double within = time - std::floor(time / clip.length) * clip.length;
    // When an exit stops a 2 s loop at 4 s, the remainder is 0, but the clip is sampled at 2 to
    // show its last keys, not its first.
    return due && within == 0 ? clip.length : static_cast<float>(within);
}

void StatePlayer::Enter(int index, std::span<int> parameters) {
    // An initial state that has not begun made no enter writes, so its exit writes are skipped.
    // Exit writes come first, so where both set a parameter the new state wins.
    if (begun) Apply(state->onExit, parameters);
    state = &machine->states[index];
    Apply(state->onEnter, parameters);
    due = nullptr;
    time = 0;
    owed = 0;
    begun = fresh = true;
}

// The constructor is given no parameters, so the initial state's writes wait until here. Choose
// calls this first, so that its conditions see them.
void StatePlayer::Begin(std::span<int> parameters) {
    if (!begun) Apply(state->onEnter, parameters);
    begun = true;
}

/// A loop offers its exit once in each cycle; any other clip offers it from then on.
double StatePlayer::NextExit(float exitTime) const {
    const double length = state->clip.length;
    const double first = static_cast<float>(exitTime * length);  // Rounded as the times of events are.
    if (time <= first) return first;
    // An exit time above 1 lets a loop run past its first cycle, and from then on the exit stays
    // open.
    if (!Repeats(state->clip) || exitTime > 1) return time;
    // For a share of 0.75 in a 2 s loop, `first` is 1.5, and from 1.6 the next exit is 1.5 +
    // ceil(0.05) * 2 = 3.5.
    return first + std::ceil((time - first) / length) * length;
}

void StatePlayer::CollectCalls(double until, Outcome& outcome) const {
    const Clip& clip = state->clip;
    const double firstCycle = Repeats(clip) ? std::floor(time / clip.length) : 0;
    // A step may cross several cycles, and visiting them in order keeps the calls in order of
    // time. From 0.9 to 1.2 in a 1 s loop, cycle 0 fires an event at 1 and cycle 1 one at 0. A
    // step that ends exactly at 1.0 leaves the latter to the next step.
    const int cycles = Repeats(clip) ? TruncateToInt(std::floor(until / clip.length) - firstCycle) + 1 : 1;
    for (int i = 0; i < cycles; ++i) {
        const double start = (firstCycle + i) * clip.length;
        for (const ClipEvent& event : clip.events) {
            const double at = start + event.time;
            // An event at 0 belongs to the cycle that begins there, and one at the end to the cycle that ends there.
            const bool fires = event.time > 0 ? time < at && at <= until
                               : start == 0   ? fresh
                                              : time <= at && at < until;
            if (fires) outcome.calls.push_back(event.call);
        }
    }
}

}  // namespace roam
