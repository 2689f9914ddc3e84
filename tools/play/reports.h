#pragma once

#include <limits>
#include <string>

#include "platform/scene/component.h"
#include "platform/storage/json.h"

namespace roam::play {

class Frames;

/// Which objects a dump lists.
struct DumpFilter {
    Ref<Object> root;                             ///< Null for the whole scene.
    int depth = std::numeric_limits<int>::max();  ///< Levels below the root, or below the scene's roots.
    std::string component;                        ///< Only objects that have it, and only its fields.
    bool activeOnly = false;
};

Json Dump(const DumpFilter& filter);
/// Runs and draws frames for so long, and tells what they cost.
Json MeasureFrames(Frames& frames, float seconds);
void SaveShot(const std::string& file);

}  // namespace roam::play
