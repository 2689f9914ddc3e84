#pragma once

#include "platform/scene/signal.h"

namespace roam {

/// Inherited after Component by whatever draws a sprite, so that a BoxCollider on the same object can fit it.
class PictureBounds {
public:
    /// What is drawn, in the object's space.
    virtual Rect LocalBounds() const = 0;

    /// To be emitted whenever LocalBounds would answer differently.
    Signal<> BoundsChanged;

protected:
    ~PictureBounds() = default;
};

}  // namespace roam
