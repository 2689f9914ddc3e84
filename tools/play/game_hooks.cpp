#include "game_hooks.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/loading_screen.h"
#include "core/game_state.h"
#include "items/item/dollhouse_item.h"
#include "items/room.h"
#include "items/room_manager.h"
#include "menus/yard/yard_editor.h"
#include "platform/math/rect.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"
#include "platform/text.h"
#include "player/follow_cam.h"
#include "targets.h"

namespace roam::play {

// A run that starts past the title has no loading screen.

void GoToScene(const std::string& name) {
    if (const auto loading = loadingscreen::Instance()) return loading->Load(name);
    Scenes::Load(name);
}

bool IsSceneReady(const std::string& name) {
    const auto loading = loadingscreen::Instance();
    return Scenes::ActiveName() == name && (!loading || loading->IsLoadingScreenDisappeared());
}

bool IsChangingScene() {
    const auto loading = loadingscreen::Instance();
    return loading && !loading->IsLoadingScreenDisappeared();
}

std::vector<Vec2> ViewShiftsToShow(const Rect& place) {
    const Ref<FollowCam> camera = FollowCam::Instance();
    const Ref<NetworkRoomManager> manager = NetworkRoomManager::Instance();
    if (!camera || !manager || !manager->isDollhouse || home_ui::IsEditing()) return {Vec2{}};
    float left = camera->minX;
    float right = camera->maxX;
    for (const Ref<DollhouseRoom>& room : Scenes::FindAll<DollhouseRoom>()) {
        if (room->minX < room->maxX && place.Center().x >= room->minX && place.Center().x <= room->maxX) {
            left = room->minX;
            right = room->maxX;
        }
    }
    const Vec2 from = camera->object->Position().XY();
    const Affine toWorld = Camera::MainView().Inverse();
    const float width = toWorld.Point(WholeScreen().max).x - toWorld.Point(WholeScreen().min).x;
    std::vector<Vec2> shifts;
    constexpr int kSteps = 4;  // Each way, of a sixteenth of the screen.
    for (int step = -kSteps; step <= kSteps; ++step) {
        const float share = static_cast<float>(step) / (4 * kSteps);
        shifts.push_back(camera->BoundedView(place.Center() + Vec2{share * width, 0}, left, right) - from);
    }
    return shifts;
}

namespace {

/// The rectangles that the view can be taken to: where it stays now, and each room of the building, which a room door
/// leads to. None where a scene's view does not scroll.
std::optional<std::vector<Rect>> ViewReach() {
    const Ref<FollowCam> camera = FollowCam::Instance();
    if (!camera || camera->minX >= camera->maxX || camera->minY >= camera->maxY) return std::nullopt;
    std::vector<Rect> reach{Rect{{camera->minX, camera->minY}, {camera->maxX, camera->maxY}}};
    for (const Ref<DollhouseRoom>& room : Scenes::FindAll<DollhouseRoom>()) {
        if (room->minX < room->maxX) reach.push_back(Rect{{room->minX, camera->minY}, {room->maxX, camera->maxY}});
    }
    return reach;
}

bool IsWithin(const std::vector<Rect>& reach, Vec2 at) {
    return std::ranges::any_of(reach, [at](const Rect& place) { return place.Contains(at); });
}

}  // namespace

DollCensus CountDolls() {
    // While a scene is being left or loaded, its dolls are on their way.
    if (!IsSceneReady(Scenes::ActiveName()) || Scenes::IsUnloading()) return {};
    DollCensus census{.scene = Scenes::ActiveName()};
    const std::optional<std::vector<Rect>> reach = ViewReach();
    for (const Ref<DollhouseItem>& doll : Scenes::FindAll<DollhouseItem>(Inactive::Include)) {
        // One put away on the menu is no longer here; one set aside there for a while still is, shown or not.
        const bool isSetAside = doll->onMenuBar && doll->tempMove;
        if (!doll->isDoll || doll->DollId().empty()) continue;
        if (doll->onMenuBar ? !isSetAside : !doll->object->IsActiveInHierarchy()) continue;
        const Vec2 at = doll->object->Position().XY();
        census.standing[doll->DollId()] = {.path = doll->object->Path(),
                                           .at = at,
                                           .remembered = gin::GetDollScene(doll->DollId()),
                                           .isAstray = !doll->onMenuBar && reach && !IsWithin(*reach, at)};
    }
    return census;
}

std::string LostDolls(const DollCensus& before, const DollCensus& now) {
    if (before.scene.empty() || before.scene != now.scene) return "";
    for (const auto& [id, then] : before.standing) {
        const auto still = now.standing.find(id);
        if (still == now.standing.end()) {
            if (gin::GetDollScene(id) != then.remembered) continue;  // Taken to another scene, or put away.
            return Concat(then.path, " vanished from ", PointText(then.at), " in ", now.scene);
        }
        if (then.isAstray && still->second.isAstray) {
            return Concat(still->second.path, " stays out of reach at ", PointText(still->second.at));
        }
    }
    return "";
}

}  // namespace roam::play
