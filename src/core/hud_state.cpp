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

}  // namespace roam
