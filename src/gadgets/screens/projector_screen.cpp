/*
 * Rebuilds a four-cornered mesh once, on waking, as a grid whose points are blended from the
 * corners. A mesh with another number of vertices gets the texture but keeps its shape.
 */
#include "gadgets/screens/projector_screen.h"

#include "platform/lists.h"
#include "platform/render/shape_renderers.h"
#include "platform/render/texture.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(projectorscreen);

void projectorscreen::Describe(Type<projectorscreen>& type) {
    type.Field("screenTexture", &projectorscreen::screenTexture);
}

void projectorscreen::Wake() {
    const Ref<MeshRenderer> mesh = object->Find<MeshRenderer>();
    if (!mesh) return;
    mesh->texture = screenTexture;
    if (Count(mesh->vertices) != 4) return;
    // Bottom left, bottom right, top right, top left.
    const std::vector<Vec2> corners = mesh->vertices;
    // Blends along the bottom and top edges by `u`, then between the two by `v`: (0.5, 0.5) gives
    // the mean of the corners. It reads the copy, since the mesh's own vertices are cleared below.
    const auto at = [&](float u, float v) {
        return (corners[0] * (1 - u) + corners[1] * u) * (1 - v) + (corners[3] * (1 - u) + corners[2] * u) * v;
    };
    mesh->vertices.clear();
    mesh->uvs.clear();
    mesh->triangles.clear();
    mesh->colors.clear();
    // Inclusive, because 8 cells need 9 points a side, 81 in all.
    for (int row = 0; row <= kSteps; ++row) {
        for (int column = 0; column <= kSteps; ++column) {
            const Vec2 uv{static_cast<float>(column) / kSteps, static_cast<float>(row) / kSteps};
            mesh->vertices.push_back(at(uv.x, uv.y));
            mesh->uvs.push_back(uv);
        }
    }
    for (int row = 0; row < kSteps; ++row) {
        for (int column = 0; column < kSteps; ++column) {
            // Points lie row by row, 9 to a row: row 1, column 2 has its corner at 11 and the
            // point above it at 20.
            const int corner = row * (kSteps + 1) + column;
            const int above = corner + kSteps + 1;
            // Two triangles that share the diagonal; for corner 11 they are 11, 12, 21 and 11, 21,
            // 20.
            for (const int index : {corner, corner + 1, above + 1, corner, above + 1, above}) {
                mesh->triangles.push_back(index);
            }
        }
    }
}

}  // namespace roam
