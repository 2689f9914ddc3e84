#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A part of the scene that is loaded while the camera is near.
class DynamicContent : public Component {
public:
    std::string targetSceneName;
    bool buildingLocked = false;
    bool IsLoading() const;
    void Reload();
    void ForceLoad();
    void ComingSoonAnim(bool bInstant);
};

}  // namespace roam
