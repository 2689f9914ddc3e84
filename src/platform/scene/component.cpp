/*
 * Connects a component to the current world: its tasks go to the scheduler with the component as
 * their owner, and RunGuarded runs code with random draws from the component's own stream, logging
 * a std::exception instead of passing it on.
 */
#include "platform/scene/component.h"

#include "platform/log.h"
#include "platform/scene/world.h"

namespace roam {

void Component::SetEnabled(bool enabled) {
    ownEnabled = enabled;
    // Before waking, only the flag changes.
    if (hasWoken) World::Current().Refresh(*this);
}

TaskId Component::StartRoutine(Routine routine) {
    // On an inactive object the routine is dropped and 0 comes back.
    return object->IsActiveInHierarchy() ? World::Current().scheduler.Start(*this, std::move(routine)) : 0;
}

TaskId Component::After(float seconds, std::function<void()> call) {
    return World::Current().scheduler.Delay(*this, seconds, std::move(call));
}

void Component::Cancel(TaskId task) { World::Current().scheduler.Cancel(*this, task); }
void Component::StopRoutines() { World::Current().scheduler.CancelAll(*this, Scheduler::Kind::Routine); }

void Component::RunGuarded(const char* what, const std::function<void()>& code) {
    const Random::Drawer drawing(this, &World::ChanceOf);
    try {
        code();
    } catch (const std::exception& error) {
        ReportFailure(what, error);
    }
}

void Component::ReportFailure(const char* what, const std::exception& error) const {
    Log::Error(object->Path(), ": ", ownType->name, ".", what, ": ", error.what());
}

}  // namespace roam
