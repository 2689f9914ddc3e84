#pragma once

#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class Sprite;

/// A screen that shows one aircraft at a time, its model beside it. Its animator's "left" and "right" step it round,
/// and the "fade" that follows calls `SwitchImage` halfway.
class DollhousePlaneInfo : public Component {
public:
    static void Describe(Type<DollhousePlaneInfo>& type);

    std::vector<Asset<Sprite>> infoScreenImages;  ///< One for each aircraft.
    std::vector<Ref<Object>> planeModels;
    Ref<Animator> holoObject;
    int currentPlaneModel = 0;
    bool clickBack = false;  ///< The hologram's "click" to give back once the new aircraft shows.

    /// Shows the current aircraft.
    void SwitchImage();

    void Start() override { SwitchImage(); }
    void Update() override;

private:
    void Step(int by);
};

}  // namespace roam
