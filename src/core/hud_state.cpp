#include "core/hud_state.h"

#include "platform/scene/component.h"

namespace roam {

namespace {

Ref<Component> registered;  // Turns null with the HUD's component.
HudState* current = nullptr;

}  // namespace

HudState* HudState::Current() { return registered ? current : nullptr; }

void HudState::BecomeCurrent(Component& self) {
    registered = &self;
    current = this;
}

void HideHud(bool hidden) {
    if (const auto hud = HudState::Current()) hud->SetFlag("hide", hidden);
}

void HideHudAndReminder(bool hidden) {
    HideHud(hidden);
    if (const auto hud = HudState::Current()) hud->SetFlag("reminder", hidden);
}

}  // namespace roam
