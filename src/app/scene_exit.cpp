#include "app/scene_exit.h"

#include "core/game_state.h"
#include "core/shared_room.h"
#include "items/room_manager.h"
#include "items/streamed_content.h"
#include "menus/yard/yard_editor.h"
#include "platform/scene/scenes.h"
#include "player/follow_cam.h"

namespace roam {
namespace {

/// A child who comes out of a building looks for it, and for its sign: the town opens at a zoom of its own, which may
/// be closer than the one she went in at, and a building seen near an edge would then lie under the buttons there.
std::optional<Vec2> MiddleOfBuildingBehind(const std::string& destination, Vec2 camera) {
    const auto room = NetworkRoomManager::Instance();
    if (!room) return std::nullopt;
    std::optional<Vec2> nearest;
    for (const Ref<StreamedContent>& content : room->dynamicContents) {
        if (!content || content->targetSceneName != destination) continue;
        const std::optional<Vec2> middle = content->BuildingMiddle();
        if (middle && (!nearest || Distance(*middle, camera) < Distance(*nearest, camera))) nearest = middle;
    }
    return nearest;
}

}  // namespace

void RememberAsMainScene(const std::string& destination) {
    gin::mainSceneName = Scenes::ActiveName();
    if (const auto camera = FollowCam::Instance()) {
        const Vec3 standing = camera->object->Position();
        const auto building = MiddleOfBuildingBehind(destination, standing.XY());
        gin::mainScenePosition = building ? Vec3(building->x, building->y, standing.z) : standing;
    }
    gin::SaveMainScenePosition();
}

void SaveBeforeLeaving(const std::string& destination) {
    if (const auto room = NetworkRoomManager::Instance()) {
        if (room->isMainScene) {
            RememberAsMainScene(destination);
        } else if (!gin::dollHeld.empty() && destination == gin::mainSceneName) {
            // A doll carried out comes out at the main scene's start, and the view waits for her there.
            gin::mainScenePosition = {};
            gin::SaveMainScenePosition();
        }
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
