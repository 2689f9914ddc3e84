#include "gadgets/robotics_platform.h"

#include "core/game_state.h"
#include "items/room_manager.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(RoboticsPlatform);

void RoboticsPlatform::Describe(Type<RoboticsPlatform>& type) {
    type.Field("fullRobot", &RoboticsPlatform::fullRobot);
    type.Field("holo", &RoboticsPlatform::holo);
    type.Field("parts", &RoboticsPlatform::parts);
}

void RoboticsPlatform::Scatter() {
    if (fullRobot) fullRobot->SetActive(false);
    if (holo) holo->SetActive(true);
    for (const Ref<Object> part : parts) part->SetActive(true);
}

void RoboticsPlatform::OnSceneReset() {
    if (!NetworkRoomManager::IsOutdoors()) return;
    Scatter();
    gin::isRobotAssembled = false;
}

}  // namespace roam
