#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector.h"

// All that the scripted player knows of the game, as opposed to the platform.

namespace roam::play {

/// Asks for a scene in the way that the game itself does.
void GoToScene(const std::string& name);
/// Whether that scene is loaded and no longer covered.
bool IsSceneReady(const std::string& name);
/// Whether a scene has been asked for and is not yet ready.
bool IsChangingScene();

/// How far the view would move to show this part of the world, for each place that a child may scroll it to: with it
/// in the middle, or up to a quarter of the screen to either side in steps of a sixteenth, as near as the bounds of
/// the room that holds it let the view come. Only no move where the view does not scroll.
std::vector<Vec2> ViewShiftsToShow(const Rect& place);

/// The dolls of the active scene at one moment, by their ids.
struct DollCensus {
    std::string scene;  ///< "" while a scene is being left or loaded.
    struct Doll {
        std::string path;
        Vec2 at;                 ///< In the world.
        std::string remembered;  ///< The scene that it is remembered in.
        bool isAstray = false;   ///< Beyond every place that the view can scroll to.
    };
    std::map<std::string, Doll> standing;  ///< Those that are active.
};
DollCensus CountDolls();
/// What went wrong between two censuses a while apart: "" when no doll was lost. A doll is lost when it left the
/// scene without being taken elsewhere, or has stood beyond the view's reach in both.
std::string LostDolls(const DollCensus& before, const DollCensus& now);

}  // namespace roam::play
