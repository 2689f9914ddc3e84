#pragma once

#include "platform/scene/signal.h"
#include "platform/ui/pointer.h"

namespace roam {

/// The base of buttons, toggles, sliders and input fields.
class Control : public Component, public PointerHandler {
public:
    static void Describe(Type<Control>& type);

    /// While false it does not answer, but still keeps touches from what lies behind it.
    bool interactable = true;
    /// Whether it looks faded while it is not interactable.
    bool dims = true;

    /// How much wider and higher it is drawn than it is. Its object's own scale is left to code and animators.
    virtual Vec2 Squash() const { return {1, 1}; }
};

}  // namespace roam
