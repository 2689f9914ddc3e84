#pragma once

#include <string>

// All that the scripted player knows of the game, as opposed to the platform.

namespace roam::play {

/// Asks for a scene in the way that the game itself does.
void GoToScene(const std::string& name);
/// Whether that scene is loaded and no longer covered.
bool IsSceneReady(const std::string& name);

}  // namespace roam::play
