#pragma once

#include <optional>
#include <string>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace roam {

/// What the rooms and the town read of the anchor of a building that is streamed in near the camera. How it loads,
/// sells and unlocks the building is the anchor's own (`DynamicContent`, player/dynamic_content.h).
class StreamedContent : public Component {
public:
    std::string targetSceneName;  ///< The location behind its door.
    bool buildingLocked = true;

    virtual bool IsLoading() const = 0;
    /// The building is made afresh when the camera is next in range.
    virtual void Reload() = 0;
    /// The same at once, whatever the distance and the kind of play.
    virtual void ForceLoad() = 0;
    /// The middle of the building's outline, in the world; none while it is not loaded.
    virtual std::optional<Vec2> BuildingMiddle() const = 0;
};

}  // namespace roam
