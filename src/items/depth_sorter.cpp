/*
 * Turns the height of a depth point into a drawing order for the object's renderers and a matching
 * range for its sprite mask. OnBuilt collects these parts, and LateUpdate calls Refresh once the
 * interval has passed.
 */
#include "items/depth_sorter.h"

#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

namespace {

constexpr float kOrdersPerUnit = 100;
constexpr int kGroundOrder = 10000;
constexpr int kOnTopOrder = 20000;
constexpr int kMaskReach = 2;

}  // namespace

ROAM_COMPONENT(depthsortobject);

void depthsortobject::Describe(Type<depthsortobject>& type) {
    type.Field("depthPoint", &depthsortobject::depthPoint);
    type.Field("elevation", &depthsortobject::elevation);
    type.Field("alwaysOnTop", &depthsortobject::alwaysOnTop);
    type.Field("orderOffset", &depthsortobject::orderOffset);
    type.Field("updateInterval", &depthsortobject::updateInterval);
    type.Field("sortingOrder", &depthsortobject::sortingOrder).InspectOnly();
}

void depthsortobject::OnBuilt() {
    if (!depthPoint) depthPoint = object;
    renderers = object->FindAll<Renderer>();
    spriteMask = object->Find<SpriteMask>();
    originalupdateInterval = updateInterval;
}

// OnBuilt stores updateInterval as the one that Reset brings back, so it must not run while
// RefreshEveryFrame holds that at 0.
void depthsortobject::Wake() {
    if (renderers.empty() && !resetNeeded) OnBuilt();  // One that code has added was never built.
}

void depthsortobject::LateUpdate() {
    if (Time::Now() <= lastUpdate + updateInterval) return;
    Refresh();
    lastUpdate = Time::Now();
}

void depthsortobject::Refresh() {
    if (!depthPoint) {
        Log::Debug(object->name, ": No depthpoint!");
        return;
    }
    const Inputs inputs{depthPoint->Position(), elevation, orderOffset, alwaysOnTop};
    // On the first call lastInputs is empty and differs from anything, so the order is always
    // worked out once.
    if (inputs != lastInputs) {
        lastInputs = inputs;
        const int depth = TruncateToInt(-kOrdersPerUnit * (inputs.point.y - elevation));
        // At y = 1.5 with elevation 0.5 the depth is -100, and an offset of 3 gives 10000 - 100 +
        // 3 = 9903. Adding as double keeps a huge offset from overflowing an int.
        sortingOrder = TruncateToInt(double(depth) + orderOffset + (alwaysOnTop ? kOnTopOrder : kGroundOrder));
        for (const Ref<Renderer>& renderer : renderers) {
            if (renderer) renderer->order = sortingOrder;
        }
    }
    if (spriteMask) {
        spriteMask->backOrder = sortingOrder - kMaskReach;
        spriteMask->frontOrder = sortingOrder + kMaskReach;
    }
}

void depthsortobject::RefreshEveryFrame() {
    updateInterval = 0;
    resetNeeded = true;
}

void depthsortobject::Reset() {
    updateInterval = originalupdateInterval;
    resetNeeded = false;
}

}  // namespace roam
