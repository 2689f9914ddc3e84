#pragma once

#include <string>

namespace roam {

// The steps that every way out of a scene shares.

/// Makes the present scene the one to come back to from `destination`, and the view in it: the camera's place, or, when
/// `destination` is behind the door of a building of this scene, that building in the middle.
void RememberAsMainScene(const std::string& destination);
/// Writes the scene's state and the preferences, and remembers the scene if it is a main one.
void SaveBeforeLeaving(const std::string& destination);
/// In a room of two with no vote open, starts a vote and answers true: the change must then wait for the answer.
bool AskOtherPlayer(const std::string& scene, const std::string& request, int startPos);

}  // namespace roam
