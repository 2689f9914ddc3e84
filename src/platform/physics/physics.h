#pragma once

#include "platform/physics/collider.h"

namespace roam {

/// A set of layers, one bit each.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = ~0u;
constexpr LayerMask LayerBit(int layer) { return 1u << layer; }

/// Where a ray first is in a collider.
struct RayHit {
    Ref<Collider> collider;
    Ref<Object> object;  ///< The collider's.
    Vec2 point;
    Vec2 normal;
    float distance = 0;
};

/// Asks where colliders are. A query finds triggers too, and sees every change made before it, also in the same frame.
/// Its results come nearest first: along a ray, then by lower z, then in an order that is the same on every device.
class Physics {
public:
    /// As good as unlimited.
    static constexpr float kFar = 10000;

    /// The colliders that hold a point.
    static std::vector<Ref<Collider>> AtPoint(Vec2 point, LayerMask layers = kAllLayers);
    /// Each collider that a ray meets, once. One that the ray starts in is hit at its origin.
    static std::vector<RayHit> Ray(Vec2 origin, Vec2 direction, float length = kFar, LayerMask layers = kAllLayers);
    /// The colliders that overlap a disc or a box.
    static std::vector<Ref<Collider>> InCircle(Vec2 center, float radius, LayerMask layers = kAllLayers);
    static std::vector<Ref<Collider>> InBox(const Rect& box, LayerMask layers = kAllLayers);

    /// The engine calls these. Step follows the fixed updates of each fixed step.
    static void Start();
    static void Step();
    static void Stop();
};

}  // namespace roam
