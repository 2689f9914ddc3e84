#pragma once

#include "platform/scene/ref.h"

namespace roam {

class Object;

// How what stands above the player takes part in what the avatar and its fingers do without the player knowing it,
// as items/hooks.h lets machines take part in what happens to items. A component takes part by deriving from one of
// these besides Component; the player finds it on the object concerned.

/// Something that pops out to be collected by a tap, such as a heart. A finger reaches through it to no hotspot
/// below, and the avatar drops one for play, saying how it is to be collected.
class Collectible {
public:
    /// Taps itself after a second.
    virtual void DelayedClick() = 0;
    /// Comes out of a gift box, in front of the scene.
    virtual void FromGiftBox() = 0;
    /// Counts as tapped from the start.
    virtual void InstantClick() = 0;

protected:
    ~Collectible() = default;
};

/// Opens a popup of its own when a finger comes down on it, as a doll's need bubble does.
class TouchPopup {
public:
    virtual void OpenPopup() = 0;

protected:
    ~TouchPopup() = default;
};

/// A ride that carries the avatar: the object that the avatar's `automatronObject` names.
class AvatarRide {
public:
    /// Where the rider sits, its place, angle and scale followed each frame; null while the ride does not hold it.
    virtual Ref<Object> RiderSeat() const = 0;

protected:
    ~AvatarRide() = default;
};

}  // namespace roam
