#include "minigames/framework/minigame.h"

#include <algorithm>

#include "items/room_manager.h"
#include "platform/device/screen.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"

namespace roam {

Ref<Minigame> Minigame::InScene() { return Scenes::Find<Minigame>(Inactive::Include); }

Ref<Object> Minigame::OwnPlayer() {
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    return room ? room->localPlayer : nullptr;
}

void Minigame::FitCameraToLayout() {
    constexpr float kLayoutAspect = 16.0f / 9;
    const float aspect = Screen::Aspect();
    if (const Ref<Camera> camera = Camera::Main(); camera && aspect > 0) {
        camera->size *= std::max(1.0f, kLayoutAspect / aspect);
    }
}

std::string Minigame::PlaceName(int place) { return "place" + std::to_string(place); }

int Minigame::BubbleOf(const MinigameStartPopup& lobby, int seat) const {
    (void)lobby;
    return seat;
}

}  // namespace roam
