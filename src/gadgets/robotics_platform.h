#pragma once

#include "items/hooks.h"
#include "platform/scene/component.h"

namespace roam {

/// Where the town's robot is put together from its parts.
class RoboticsPlatform : public Component, public SceneResetListener {
public:
    static void Describe(Type<RoboticsPlatform>& type);

    Ref<Object> fullRobot;
    Ref<Object> holo;  ///< The outline that shows where the parts go.
    std::vector<Ref<Object>> parts;

    /// Takes the robot apart again.
    void Scatter();
    /// Outdoors only, where the robot is built.
    void OnSceneReset() override;
};

}  // namespace roam
