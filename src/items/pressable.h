#pragma once

#include <utility>
#include <vector>

#include "items/save_record.h"
#include "platform/scene/component.h"

namespace roam {

/// What a hotspot (`ActionIcon`, player/hotspot.h) is to the items and rooms that it belongs to: whether it is on,
/// whether it was pressed, the place that it walks a character to, and the light that it gives as a lamp; and a press
/// that something other than a finger makes; and its state in the scene's save file, which the room gathers, applies
/// and resets. Where else a press leads, and how the hotspot looks and sounds, are the hotspot's own.
class Pressable : public Component, public ISaveable {
public:
    bool isActive = false;
    Ref<Object> linkedPlace;  ///< The `Place` that a press walks the avatar to.
    bool isPressed = false;   ///< Until whoever reads it clears it.
    /// Whether it was pressed since the last reader took the press, which this one now does.
    bool TakePress() { return std::exchange(isPressed, false); }

    // A lamp
    bool lightSource = false;
    float lightTintingPowerDay = 0.05f;             ///< How much darker its room is by day while it is off.
    float lightTintingPowerNight = 0.05f;           ///< How much lighter at night while it is on.
    std::vector<Ref<Object>> lighSourceTransforms;  ///< Where it shines from; its own position when empty.

    /// `isMulti` asks for the press to be mirrored in a shared room; `isRPC` marks one that came from there.
    virtual void OnPress(Vec3 point, bool isMulti, bool isRPC) = 0;
};

}  // namespace roam
