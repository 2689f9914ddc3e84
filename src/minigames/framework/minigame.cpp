/*
 * Supplies the default steps for games that do not override them, along with lookups for the
 * scene's game and the local player's object.
 */
#include "minigames/framework/minigame.h"

#include <algorithm>

#include "items/room_manager.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/device/screen.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"

namespace roam {

Ref<Minigame> Minigame::InScene() { return Scenes::Find<Minigame>(Inactive::Include); }

Ref<Object> Minigame::OwnPlayer() {
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    return room ? room->localPlayer : nullptr;
}

std::string Minigame::PlaceName(int place) { return "place" + std::to_string(place); }

// Everyone is seated first so that BeginPlay can rely on the seats. A game that overrides this
// takes over both steps, as nothing else here calls BeginPlay.
void Minigame::SeatsReady(MinigameStartPopup& lobby) {
    lobby.SeatEveryone();
    BeginPlay();
}

int Minigame::BubbleOf(const MinigameStartPopup& lobby, int seat) const {
    (void)lobby;
    return seat;
}

}  // namespace roam
