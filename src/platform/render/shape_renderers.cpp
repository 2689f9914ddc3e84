/*
 * Turns lists of points into triangles for the draw list. A mesh passes its own vertices on and
 * fills in indices, uvs and colours where its lists are empty or short; a line builds one capsule
 * outline for each stretch between neighbouring points. Both use the same fan to fill a convex
 * outline, and the bounds of both start from a box around the bare points.
 */
#include "platform/render/shape_renderers.h"

#include "platform/lists.h"
#include "platform/render/draw_list.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

Rect BoxAround(const std::vector<Vec2>& points) {
    // The first point seeds the box, so that nothing but the points shapes it.
    Rect box = points.empty() ? Rect{} : Rect{points[0], points[0]};
    for (const Vec2 point : points) box = box.Including(point);
    return box;
}

// Four corners give 0, 1, 2 and 0, 2, 3; fewer than three give nothing. This fills the outline
// correctly only when it is convex.
std::vector<int> Fan(int cornerCount) {
    std::vector<int> indices;
    for (int i = 2; i < cornerCount; ++i) indices.insert(indices.end(), {0, i - 1, i});
    return indices;
}

}  // namespace

ROAM_COMPONENT(MeshRenderer);
ROAM_COMPONENT(LineRenderer);

void MeshRenderer::Describe(Type<MeshRenderer>& type) {
    type.Extends<Renderer>();
    type.Field("vertices", &MeshRenderer::vertices);
    type.Field("triangles", &MeshRenderer::triangles);
    type.Field("uvs", &MeshRenderer::uvs);
    type.Field("colors", &MeshRenderer::colors);
    type.Field("sprite", &MeshRenderer::sprite);
    type.Field("texture", &MeshRenderer::texture);
}

Rect MeshRenderer::Bounds() const { return object->WorldTransform().Bounds(BoxAround(vertices)); }

void MeshRenderer::Draw(DrawList& list) {
    std::vector<Vertex> corners;
    for (int i = 0; i < Count(vertices); ++i) {
        corners.push_back(
            {vertices[i], HasIndex(uvs, i) ? uvs[i] : Vec2{}, HasIndex(colors, i) ? colors[i] * color : color});
    }
    // The span below only views its indices, so the fan needs a name that lives until the draw
    // call.
    const std::vector<int> fan = triangles.empty() ? Fan(Count(corners)) : std::vector<int>{};
    const std::span<const int> indices = triangles.empty() ? std::span<const int>(fan) : triangles;
    if (texture) {
        list.DrawTriangles(corners, indices, object->WorldTransform(), *texture);
    } else {
        list.DrawTriangles(corners, indices, object->WorldTransform(), sprite.Get());
    }
}

void LineRenderer::Describe(Type<LineRenderer>& type) {
    type.Extends<Renderer>();
    type.Field("points", &LineRenderer::points);
    type.Field("inWorld", &LineRenderer::inWorld);
    type.Field("width", &LineRenderer::width);
}

// The width is added before the transform, so it scales with the object as the drawn line does.
Rect LineRenderer::Bounds() const { return Place().Bounds(BoxAround(points).Grown(width)); }

// Each stretch is a capsule, so that the joints are round too.
void LineRenderer::Draw(DrawList& list) {
    constexpr int kCapSteps = 6;
    std::vector<Vertex> capsule;
    // Starts at the second point, so a single point draws nothing.
    for (int i = 1; i < Count(points); ++i) {
        const float heading = (points[i] - points[i - 1]).Angle();
        capsule.clear();
        for (const int end : {0, 1}) {
            for (int step = 0; step <= kCapSteps; ++step) {
                // The half circle at points[i] runs from heading - 90 to heading + 90, the one at
                // points[i - 1] on to heading + 270. Both go the same way round in steps of 30
                // degrees, so their 14 corners form one convex outline.
                const float angle = heading - 90 + 180 * (end + static_cast<float>(step) / kCapSteps);
                capsule.push_back({points[i - end] + Vec2{width / 2, 0}.Rotated(angle), {}, color});
            }
        }
        list.DrawTriangles(capsule, Fan(Count(capsule)), Place());
    }
}

}  // namespace roam
