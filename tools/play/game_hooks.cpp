#include "game_hooks.h"

#include "platform/scene/scenes.h"

namespace roam::play {

void GoToScene(const std::string& name) { Scenes::Load(name); }

bool IsSceneReady(const std::string& name) { return Scenes::ActiveName() == name; }

}  // namespace roam::play
