#pragma once

#include <limits>
#include <string>
#include <vector>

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

/// What a stretch of frames cost. Times are in milliseconds.
struct FrameCosts {
    double logicP99 = 0;     ///< The frame without its drawing.
    double logicCpuP99 = 0;  ///< The game thread's own work in that.
    double logicCpuP50 = 0;  ///< The same in the usual frame, which the machine's other work lengthens least.
    double frameP50 = 0;
    double frameP99 = 0;
    int drawCalls = 0;  ///< In the frame that had most.
    int objects = 0;
    long residentMegabytes = 0;

    Json ToJson() const;
};

Json Dump(const DumpFilter& filter);
/// For each object, how much of it shows on the screen and how much of that is under an interface element that catches
/// touches, which would take a finger's tap, at the view that shows it best.
Json CoverReport(const std::vector<Ref<Object>>& objects);
/// "" when all of it is on the screen and none of it under such an element, as the view stands; else what is not so.
std::string CoveredAsShown(Ref<Object> object);
/// Runs and draws frames for so long, and tells what they cost.
FrameCosts MeasureFrames(Frames& frames, float seconds);
/// The memory of this process that is held in RAM.
long ResidentMegabytes();
void SaveShot(const std::string& file);

}  // namespace roam::play
