/*
 * Drives a routine from wait to wait, running nested routines to their end first.
 */
#include "platform/scene/routine.h"

namespace roam {

bool Routine::Resume(Wait& wait) {
    promise_type& promise = handle.promise();
    while (true) {
        if (promise.inner.handle) {
            if (promise.inner.Resume(wait)) return true;
            promise.inner = {};
        }
        handle.resume();
        if (promise.failure) std::rethrow_exception(promise.failure);
        if (handle.done()) return false;
        // No inner routine means a Wait was reached; otherwise the loop starts it at once.
        if (!promise.inner.handle) {
            wait = promise.wait;
            return true;
        }
    }
}

}  // namespace roam
