#pragma once

#include <string>

namespace roam {

// The steps that every way out of a scene shares.

/// Makes the present scene, and the camera's place in it, the one to come back to.
void RememberAsMainScene();
/// Writes the scene's state and the preferences, and remembers the scene if it is a main one.
void SaveBeforeLeaving();
/// In a room of two with no vote open, starts a vote and answers true: the change must then wait for the answer.
bool AskOtherPlayer(const std::string& scene, const std::string& request, int startPos);

}  // namespace roam
