#pragma once

#include "platform/scene/component.h"

namespace roam {

/// What the frame does for the game of its scene as the scene wakes, before the game itself: it fits the camera to
/// the 16:9 layout unless the game says otherwise (`Minigame::FitsCamera`). It sits on the pause popup of every game.
class MinigameFrame : public Component {
public:
    static void Describe(Type<MinigameFrame>& type);

    void Wake() override;
};

}  // namespace roam
