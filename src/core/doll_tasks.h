#pragma once

#include "platform/scene/object.h"

namespace roam {

/// What a doll can be seen doing that a need of hers may ask for. The numbers are saved with the needs.
enum class DollTask { EAT, DRINK, SLEEP, SKATEBOARD, GOINTO, CHANGEOUTFIT, SLIDE, SWING, BIKE };

/// Hears what a doll has just done, or what was done to her: a component on the doll's own object derives from it.
/// Nothing is registered.
class DollTaskListener {
public:
    virtual void OnDollServed(DollTask /*task*/) {}
    /// The child tapped her, in the scene.
    virtual void OnDollTapped() {}

protected:
    ~DollTaskListener() = default;
};

/// For the places where a doll eats, sleeps, rides or goes in: tells the listeners on the doll's object.
void ServeDoll(const Ref<Object>& doll, DollTask task);
void TellDollTapped(const Ref<Object>& doll);

}  // namespace roam
