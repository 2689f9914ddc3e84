#pragma once

#include <list>

#include "platform/scene/component.h"

namespace roam {

/// Runs the components' routines and delayed calls, in the order in which they were asked for.
class Scheduler {
public:
    enum class Kind { Routine, DelayedCall };

    TaskId Start(Component& owner, Routine routine);
    TaskId Delay(Component& owner, float seconds, std::function<void()> call);
    void Cancel(const Component& owner, TaskId id);
    void CancelAll(const Component& owner, Kind kind);

    void RunDue();

private:
    struct Task {
        TaskId id;
        Kind kind;
        Ref<Component> owner;
        Routine routine;
        std::function<void()> call;
        double dueAt = 0;
        bool scaled = true;
        int64_t waitFrame = 0;
        bool finished = false;  ///< Only marked, since a task may cancel itself while it runs.
    };

    static void Run(Task& task);
    static void Suspend(Task& task, Wait wait);

    std::list<Task> tasks;
    TaskId lastId = 0;
};

}  // namespace roam
