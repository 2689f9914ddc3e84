#include "app/scene_exit.h"

#include "core/game_state.h"
#include "items/room_manager.h"
#include "menus/yard/yard_editor.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "player/follow_cam.h"
#include "sharedplay/net_system.h"
#include "sharedplay/room_hub.h"
#include "sharedplay/shared_play_popup.h"

namespace roam {

void RememberAsMainScene() {
    gin::mainSceneName = Scenes::ActiveName();
    if (const auto camera = FollowCam::Instance()) gin::mainScenePosition = camera->object->Position();
    gin::SaveMainScenePosition();
}

void SaveBeforeLeaving() {
    if (const auto room = NetworkRoomManager::Instance()) {
        if (room->isMainScene) RememberAsMainScene();
        room->SaveScene();
    }
    if (const auto yard = home_ui::Instance()) yard->Save();
    gin::SaveIfNeeded();
}

bool AskOtherPlayer(const std::string& scene, const std::string& request, int startPos) {
    const auto net = NetSystem::Instance();
    const auto popup = SharedPlayPopup::Instance();
    if (NetworkRoomManager::IsSinglePlay() || Rooms::PlayerCount() < 2 || !net || !net->netRPCManager) return false;
    if (!popup || popup->IsShowing(SharedPlayPopup::PanelType::VOTE)) return false;
    net->netRPCManager->RequestSceneChange(scene, request, startPos);
    return true;
}

}  // namespace roam
