#pragma once

#include "items/hooks.h"
#include "platform/scene/component.h"

namespace roam {

/// A bowl that batter is mixed in.
class mixerBowl : public Component, public SceneResetListener {
public:
    static void Describe(Type<mixerBowl>& type);

    std::vector<int> detection;  ///< For each ingredient, whether it is in the bowl.

    void clearMixerBowl();
    void OnSceneReset() override { clearMixerBowl(); }
};

}  // namespace roam
