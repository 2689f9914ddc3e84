/*
 * Holds two separate actions of the HUD: dropping loose items around the view to the ground, and
 * moving the zoom slider. Both check first whether the game is in a state to allow them, and
 * otherwise do nothing.
 */
#include <algorithm>

#include "app/hud.h"
#include "app/hud/shared.h"
#include "app/loading_screen.h"
#include "core/audio/audio_system.h"
#include "items/doll_menu.h"
#include "items/item/item_state.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"

namespace roam {

using namespace hud;

namespace {

// Measured from the centre at 0.5, so it reaches half a screen past each edge: x = 1.4 is 0.9 away
// and counts, x = 1.6 is 1.1 away and does not.
constexpr float kDropReach = 1;  ///< Screens from the middle of the view.

bool IsNearView(Vec2 point) {
    const Vec2 offset = Camera::Main()->WorldToViewport(point) - Vec2{0.5f, 0.5f};
    return std::abs(offset.x) < kDropReach && std::abs(offset.y) < kDropReach;
}

}  // namespace

void main_ui::ForceItemDropToGround() {
    Log::Debug("Forcing items drop to ground.");
    const auto menu = dollmenu::Instance();
    if (!menu || !loadingscreen::IsSceneReady() || !Camera::Main()) return;
    // Loops over a copy, so that a drop that changes the menu's list cannot upset the loop.
    for (const Ref<Object>& each : std::vector(menu->dolls)) {
        if (!each || !item_state::IsItem(*each) || item_state::IsOnMenuBar(*each)) continue;
        if (IsNearView(each->Position().XY())) item_state::DropWhereItStands(*each);
    }
}

void main_ui::AdjustZoom(float amount) {
    if (!gin::IsTutorialFinished() && gin::GetTutorialState() != TutorialState::ZOOM) return;
    // The first call only opens the zoom control: the amount is ignored and the tutorial step
    // stays open.
    if (!Flag("zoom_ext")) {
        SetFlag("zoom_ext", true);
        SetFlag("toggle", false);
        return;
    }
    if (zoomSlider) zoomSlider->SetValue(zoomSlider->Value() + amount);
    AudioSystem::PlaySound(SoundEffect::UI_ZOOM);
    CompleteTutorialState(TutorialState::ZOOM);
}

}  // namespace roam
