#include "app/scene_exit.h"

#include "core/game_state.h"
#include "core/shared_room.h"
#include "items/room_manager.h"
#include "menus/yard/yard_editor.h"
#include "platform/scene/scenes.h"
#include "player/follow_cam.h"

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
    SharedRoom* const room = SharedRoom::Current();
    return room && room->AskToComeAlong(scene, request, startPos);
}

}  // namespace roam
