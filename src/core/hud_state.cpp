/*
 * Sets animator flags on whichever HUD is current at the call; without one, nothing happens.
 */
#include "core/hud_state.h"

#include "platform/scene/component.h"

namespace roam {

void HideHud(bool hidden) {
    if (const auto hud = HudState::Current()) hud->SetFlag("hide", hidden);
}

void HideHudAndReminder(bool hidden) {
    HideHud(hidden);
    if (const auto hud = HudState::Current()) hud->SetFlag("reminder", hidden);
}

}  // namespace roam
