#pragma once

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace roam {

/// Draws triangles, given in the object's space.
class MeshRenderer : public Renderer {
public:
    static void Describe(Type<MeshRenderer>& type);

    std::vector<Vec2> vertices;
    std::vector<int> triangles;  ///< Three indices each; without any, the vertices are a convex outline.
    std::vector<Vec2> uvs;       ///< By vertex, 0..1 over the sprite.
    std::vector<Color> colors;   ///< By vertex; may be left empty.
    Asset<Sprite> sprite;        ///< Without one the colours show alone.
    Asset<Texture> texture;      ///< What a camera draws, say, in place of the sprite; the uvs are then 0..1 over it.

    Rect Bounds() const override;
    void Draw(DrawList& list) override;
};

/// Draws a line with round ends through points.
class LineRenderer : public Renderer {
public:
    static void Describe(Type<LineRenderer>& type);

    std::vector<Vec2> points;
    bool inWorld = false;  ///< The points are world positions, not the object's own.
    float width = 0.1f;

    Rect Bounds() const override;
    void Draw(DrawList& list) override;

private:
    Affine Place() const { return inWorld ? Affine() : object->WorldTransform(); }
};

}  // namespace roam
