/*
 * Turns pointer events into a squash animation, a sound and calls to handlers. Pressing and
 * lifting only record a state and its time, from which the squash is computed whenever it is asked
 * for. A toggle flips its state first and then acts as a button, so its change handlers run before
 * the click handlers.
 */
#include "platform/ui/button.h"

#include "platform/audio/sound_source.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/interface.h"

namespace roam {
namespace {

// Added to a scale of 1, so a full press gives 0.96 by 0.88.
constexpr Vec2 kPressedSquash{-0.04f, -0.12f};
constexpr float kPressSeconds = 0.06f;
constexpr float kReboundSeconds = 0.35f;
constexpr float kReboundSwings = 2.5f;  ///< Half waves.

}  // namespace

ROAM_COMPONENT(Button);

void Button::Describe(Type<Button>& type) {
    type.Extends<Control>();
    type.Field("onClick", &Button::onClick);
    type.Field("sound", &Button::sound);
    type.Field("squashes", &Button::squashes);
}

Vec2 Button::Squash() const {
    const float since = static_cast<float>(Time::UnscaledNow() - changedAt);
    const float rebound = Clamp01(since / kReboundSeconds);
    // Let go, the depth starts at 1 and swings through zero while it fades: at 0.4 of the rebound
    // it is cos(π) * 0.6 = -0.6, which stretches the button to 1.072 of its height. It ends at 0.
    const float depth =
        held ? Clamp01(since / kPressSeconds) : std::cos(rebound * kReboundSwings * kPi) * (1 - rebound);
    return Vec2{1, 1} + kPressedSquash * (squashes ? depth : 0);
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable) return;
    held = true;
    changedAt = Time::UnscaledNow();
}

void Button::OnPointerUp(const PointerEvent&) {
    // A press that was refused never set `held`, so lifting from it starts no rebound.
    // `interactable` is not asked, so a button disabled while held still lets go.
    if (std::exchange(held, false)) changedAt = Time::UnscaledNow();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!interactable) return;
    if (sound) Interface::Sounds()->PlayOnce(sound);
    InvokeAll(onClick);
    clicked.Emit();
}

ROAM_COMPONENT(Toggle);

void Toggle::Describe(Type<Toggle>& type) {
    type.Extends<Button>();
    // A change to the field runs `OnBuilt`, which brings the marks in line with it.
    type.Field("isOn", &Toggle::isOn).Changed(&Toggle::OnBuilt);
    type.Field("onMark", &Toggle::onMark);
    type.Field("offMark", &Toggle::offMark);
    type.Field("onChange", &Toggle::onChange);
}

void Toggle::SetOn(bool on) {
    isOn = on;
    if (onMark) onMark->SetActive(on);
    if (offMark) offMark->SetActive(!on);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (!interactable) return;
    SetOn(!isOn);
    // `isOn` is read again for the signal, so if a bound call sets the toggle back, listeners get
    // the state it has by then.
    InvokeAll(onChange, isOn);
    changed.Emit(isOn);
    Button::OnPointerClick(event);
}

}  // namespace roam
