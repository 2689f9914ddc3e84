#pragma once

#include <optional>

#include "platform/scene/component.h"

namespace roam {

class Renderer;
class SpriteMask;

/// Orders the renderers of its object by depth: what stands lower on the screen is drawn in front.
class depthsortobject : public Component {
public:
    static void Describe(Type<depthsortobject>& type);

    Ref<Object> depthPoint;    ///< Where it touches the ground; its own object unless given.
    float elevation = 0;       ///< How far the depth point is above the ground. A unit is 100 orders.
    bool alwaysOnTop = false;  ///< In front of everything that is not.
    int orderOffset = 0;       ///< Among the parts of one thing.
    int sortingOrder = 0;      ///< As last given to the renderers.
    float updateInterval = 0.1f;
    bool resetNeeded = false;  ///< `updateInterval` is not its own.

    /// Brings the order up to date now. Renderers are left alone while nothing that it depends on has changed.
    void Refresh();
    /// Refreshes in every frame until `Reset`.
    void RefreshEveryFrame();
    void Reset();

    void OnBuilt() override;
    void Wake() override;
    void LateUpdate() override;

private:
    struct Inputs {
        Vec3 point;
        float elevation = 0;
        int orderOffset = 0;
        bool alwaysOnTop = false;

        bool operator==(const Inputs&) const = default;
    };

    std::optional<Inputs> lastInputs;
    std::vector<Ref<Renderer>> renderers;
    Ref<SpriteMask> spriteMask;
    double lastUpdate = -1e9;
    float originalupdateInterval = 0.1f;
};

}  // namespace roam
