/*
 * Passes the menu's buttons and sliders on to the local player, the room manager, the HUD and the
 * shared room. Each handler looks these up afresh at every press, so nothing about them is kept
 * between calls. The state the handlers share is the room's `currentCharacter`: the character
 * slider steps it to the wanted index, and hiding the sliders writes it to the database.
 */
#include "app/dev_menu.h"

#include <cmath>

#include "app/hud.h"
#include "app/loading_screen.h"
#include "backend/backend_hub.h"
#include "core/shared_room.h"
#include "items/room_manager.h"
#include "platform/lists.h"
#include "platform/scene/type.h"
#include "platform/ui/slider.h"
#include "player/player_controller.h"

namespace roam {

ROAM_COMPONENT(devmenu);

void devmenu::Describe(Type<devmenu>& type) {
    type.Field("devButton", &devmenu::devButton);
    type.Field("zoomSlider", &devmenu::zoomSlider);
    type.Field("characterSlider", &devmenu::characterSlider);
    type.Field("customizationButtons", &devmenu::customizationButtons);
    type.Method("Sleep", &devmenu::Sleep);
    type.Method("Jump", &devmenu::Jump);
    type.Method("CycleCharacter", &devmenu::CycleCharacter);
    type.Method("CycleParts", &devmenu::CycleParts);
    type.Method("DevToggle", &devmenu::DevToggle);
    type.Method("StartMinigame", &devmenu::StartMinigame);
    type.Method("OnZoomSlider", &devmenu::OnZoomSlider);
    type.Method("OnCharacterSlider", &devmenu::OnCharacterSlider);
}

void devmenu::Sleep() {
    if (const auto player = PlayerControlMain::Local()) player->Sleep();
}

void devmenu::Jump() {
    if (const auto player = PlayerControlMain::Local()) player->Jump();
}

void devmenu::CycleCharacter() {
    const auto room = NetworkRoomManager::Instance();
    if (room && PlayerControlMain::Local()) room->CycleCharacter();
}

void devmenu::CycleParts(int part) {
    const auto player = PlayerControlMain::Local();
    // Together with the next line this lets only 0 to 7 reach the cast; -1 and 9 do nothing.
    if (!player || part < 0 || part > kGenderSwitch) return;
    if (part == kGenderSwitch) return player->SwitchGender();
    player->CyclePart(static_cast<CharacterPart>(part));
}

void devmenu::DevToggle() {
    for (const Ref<Object>& control : customizationButtons) {
        // Each control is flipped from its own state, so one that starts out of step with the
        // others stays out of step.
        if (control) control->SetActive(!control->IsActive());
    }
    if (characterSlider) characterSlider->SetActive(!characterSlider->IsActive());
    if (!zoomSlider) return;
    zoomSlider->SetActive(!zoomSlider->IsActive());
    const auto room = NetworkRoomManager::Instance();
    // Read after the flip, so inactive means that the menu has just been hidden. Showing it writes
    // nothing, and without a zoom slider the method has already returned.
    if (!zoomSlider->IsActive() && room && BackendHub::Instance()) {
        BackendHub::Instance()->DatabaseWriteCharacter(room->currentCharacter);
    }
}

void devmenu::StartMinigame(const std::string& scene) {
    // The room is left before the load is asked for, and it is left even when there is no loading
    // screen to load the scene.
    if (SharedRoom* const net = SharedRoom::Current()) net->LeaveRoom(true, false);
    if (const auto loading = loadingscreen::Instance()) loading->Load(scene);
}

void devmenu::OnZoomSlider(float value) {
    const auto hud = main_ui::Instance();
    if (hud && hud->zoomSlider) hud->zoomSlider->SetValue(value);
}

void devmenu::OnCharacterSlider(float value) {
    const auto room = NetworkRoomManager::Instance();
    if (!room || !PlayerControlMain::Local() || room->characterResourceNames.empty()) return;
    const int last = Count(room->characterResourceNames) - 1;
    // With five characters `last` is 4: a value of 0.6 gives 2.4 and picks 2, while 0.7 gives 2.8
    // and picks 3. The clamp holds values outside 0 to 1 at the ends; its range is valid because
    // the list is not empty here.
    const int wanted = std::clamp(static_cast<int>(std::lround(value * static_cast<float>(last))), 0, last);
    // Each step makes the avatar anew, so it is taken only as far as the slider asks.
    for (int steps = 0; room->currentCharacter != wanted && steps <= last; ++steps) room->CycleCharacter();
}

}  // namespace roam
