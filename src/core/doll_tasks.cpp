/*
 * Passes on what a doll has done, or had done to her, to the listeners on her object; both public
 * functions only choose the event, and Tell finds the listeners and calls them guarded.
 */
#include "core/doll_tasks.h"

#include <functional>

#include "platform/scene/component.h"

namespace roam {

namespace {

void Tell(const Ref<Object>& doll, const char* what, const std::function<void(DollTaskListener&)>& event) {
    if (!doll) return;
    for (const Ref<DollTaskListener>& listener : doll->FindAll<DollTaskListener>()) {
        // Tested on each turn, since an earlier listener's handler may have destroyed this one.
        if (listener) listener.As<Component>()->RunGuarded(what, [&] { event(*listener); });
    }
}

}  // namespace

void ServeDoll(const Ref<Object>& doll, DollTask task) {
    Tell(doll, "doll served", [task](DollTaskListener& listener) { listener.OnDollServed(task); });
}

void TellDollTapped(const Ref<Object>& doll) {
    Tell(doll, "doll tapped", [](DollTaskListener& listener) { listener.OnDollTapped(); });
}

}  // namespace roam
