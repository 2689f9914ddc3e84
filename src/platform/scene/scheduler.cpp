/*
 * Keeps the components' tasks in one list and runs those whose wait is over. Start gives a routine
 * its first turn at once, while Delay only notes when its call is due. Cancelling marks a task,
 * and RunDue drops marked and ownerless tasks after its pass.
 */
#include "platform/scene/scheduler.h"

#include "platform/scene/time.h"

namespace roam {
namespace {

/// Absorbs the rounding of frame times, so that a wait of 60 frames' length takes 60 frames and not 61.
constexpr double kTolerance = 1e-5;

double Now(bool scaled) { return scaled ? Time::Now() : Time::UnscaledNow(); }

}  // namespace

TaskId Scheduler::Start(Component& owner, Routine routine) {
    // A list keeps this reference valid when the running task starts others.
    Task& task = tasks.emplace_back(Task{++lastId, Kind::Routine, &owner, std::move(routine), nullptr});
    Run(task);
    return task.id;
}

TaskId Scheduler::Delay(Component& owner, float seconds, std::function<void()> call) {
    Task& task = tasks.emplace_back(Task{++lastId, Kind::DelayedCall, &owner, {}, std::move(call)});
    Suspend(task, Seconds(seconds));
    return task.id;
}

void Scheduler::Cancel(const Component& owner, TaskId id) {
    for (Task& task : tasks) task.finished |= task.id == id && task.owner == &owner;
}

void Scheduler::CancelAll(const Component& owner, Kind kind) {
    for (Task& task : tasks) task.finished |= task.kind == kind && task.owner == &owner;
}

void Scheduler::RunDue() {
    for (Task& task : tasks) {
        // A task started during this pass is reached by the loop as well, but its waitFrame is the
        // current frame. So even a delay of 0 waits for a later frame.
        const bool due = task.waitFrame < Time::Frame() && Now(task.scaled) + kTolerance >= task.dueAt;
        if (due && !task.finished && task.owner) Run(task);
    }
    tasks.remove_if([](const Task& task) { return task.finished || !task.owner; });
}

void Scheduler::Run(Task& task) {
    bool goesOn = false;
    Wait wait;
    if (task.kind == Kind::Routine) {
        task.owner->RunGuarded("routine", [&] { goesOn = task.routine.Resume(wait); });
    } else {
        task.owner->RunGuarded("delayed call", task.call);
    }
    // A delayed call leaves goesOn false and ends after one run. The |= preserves a cancellation
    // made meanwhile.
    task.finished |= !goesOn;
    Suspend(task, wait);
}

void Scheduler::Suspend(Task& task, Wait wait) {
    task.scaled = wait.scaled;
    task.dueAt = Now(wait.scaled) + wait.seconds;
    task.waitFrame = Time::Frame();
}

}  // namespace roam
