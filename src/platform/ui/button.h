#pragma once

#include "platform/resources/asset.h"
#include "platform/ui/control.h"

namespace roam {

/// Squashes under a finger and acts when it lifts: `Button: {onClick: main_ui.onHomeClick}`.
class Button : public Control {
public:
    static void Describe(Type<Button>& type);

    /// Emitted after the calls that content bound.
    Signal<> clicked;
    /// Played at a click. Leave it empty where the handler plays its own.
    Asset<Sound> sound;
    bool squashes = true;

    Vec2 Squash() const override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

private:
    std::vector<Call> onClick;
    bool held = false;
    double changedAt = -1;  ///< When `held` last changed, in unscaled time.
};

/// A button that is on or off. The calls of `onChange` are offered the new state.
class Toggle : public Button {
public:
    static void Describe(Type<Toggle>& type);

    Signal<bool> changed;

    bool IsOn() const { return isOn; }
    /// Tells nobody: only the player's taps do.
    void SetOn(bool on);

    void OnBuilt() override { SetOn(isOn); }
    void OnPointerClick(const PointerEvent& event) override;

private:
    bool isOn = false;
    Ref<Object> onMark;   ///< Shown while on.
    Ref<Object> offMark;  ///< Shown while off.
    std::vector<Call> onChange;
};

}  // namespace roam
