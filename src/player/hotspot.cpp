/*
 * Turns a finger that went down on a hotspot and lifts close by into a press, which sends the
 * avatar to the linked place if that is free.
 */
#include "player/hotspot.h"
#include "items/place.h"
#include "platform/device/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"
#include "player/player_controller.h"

namespace roam {

namespace {

constexpr float kTapShareOfScreen = 1.0f / 30;

}  // namespace

ROAM_COMPONENT(ActionIcon);

void ActionIcon::Describe(Type<ActionIcon>& type) {
    type.Order(PlayerControlMain::kOrder - 100);
    type.Field("linkedPlace", &ActionIcon::linkedPlace);
    type.Field("doesNotRequireTrigger", &ActionIcon::doesNotRequireTrigger);
    type.Field("depthReference", &ActionIcon::depthReference);
}

void ActionIcon::Update() {
    bTap = false;
    if (doesNotRequireTrigger) isEntered = true;
    const Ref<PlayerControlMain> player = PlayerControlMain::Local();
    if (!player) return;
    for (const TouchData& touch : player->touchData) {
        // The phase is tested first, so bClick is used up only by a lifting finger, and a second
        // one lifting in the same frame presses nothing.
        if (touch.phase != TouchPhase::UP || !std::exchange(bClick, false)) continue;
        // On a screen 1200 wide the finger may stray just under 40.
        const bool isTap = Distance(touch.touchPosition, tapStartPos) < Screen::Width() * kTapShareOfScreen;
        if (isTap) OnPress(touch.WorldPoint(), false, false);
    }
}

void ActionIcon::OnPress(Vec3 /*position*/, bool /*isMulti*/, bool /*isRemote*/) {
    const Ref<Place> place = linkedPlace ? linkedPlace->Find<Place>() : nullptr;
    if (place && !place->isOccupied) PlayerControlMain::Local()->GoToPlace(place);
}

}  // namespace roam
