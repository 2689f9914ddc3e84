#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/rect.h"
#include "platform/render/graphics.h"

namespace roam {

/// A vertex as OpenGL gets it: target pixels, texture coordinates, premultiplied 0xAABBGGRR.
struct Corner {
    Vec2 position;
    Vec2 uv;
    uint32_t color = 0;
};

/// The points whose dot product with `normal` is at least `distance`.
struct HalfPlane {
    Vec2 normal;
    float distance = 0;
};

/// Cuts a convex polygon down to where `plane` holds for its positions, or for its texture coordinates.
void ClipPolygon(std::vector<Corner>& polygon, const HalfPlane& plane, Vec2 Corner::*by = &Corner::position);

/// What a polygon's texture gives it, so that the batch draws it the cheapest way that shows the same pixels.
enum class Texels {
    Any,
    Opaque,  ///< Every texel that it reads.
    White,   ///< It reads white alone, so shows its colour.
};

/// Gathers polygons and sends them in as few draw calls as their textures and masks allow. Clips are cut here, on the
/// processor, and additive light is a colour without alpha, so one plain shader draws everything, and a plainer one
/// what is a colour alone; what is opaque is drawn without blending.
class Batch {
public:
    explicit Batch(DrawStats& stats);
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch();

    void Target(unsigned framebuffer, int width, int height);
    /// The box of target pixels that the clips leave.
    const Rect& Visible() const { return clips.back().visible; }

    void Add(unsigned texture, std::span<const Corner> convex, Texels texels = Texels::Any);
    void Flush();

    void PushClip(std::span<const Vec2> convex);
    void PopClip();

    /// What is added between BeginMask and EndMask is the mask's shape.
    void BeginMask();
    void EndMask(bool inside);
    void PopMask();

private:
    struct Clip {
        Rect visible;
        size_t planeCount = 0;
    };

    /// Clears the stencil bit of the mask at `depth` where its shape was drawn.
    void ClearMask(int depth);

    void Append(std::span<const Corner> convex);
    void UseProgram(unsigned program) const;
    void ApplyMasks();

    DrawStats& stats;
    unsigned colorProgram = 0;
    unsigned maskProgram = 0;
    unsigned flatProgram = 0;
    unsigned vertexArray = 0;
    unsigned buffers[2] = {};
    unsigned currentTexture = 0;
    // Polygons of a colour alone need no texture, and opaque ones no blending: either is a cheaper draw call.
    bool currentFlat = false;
    bool currentOpaque = false;
    bool blending = true;
    bool drawingMask = false;  ///< Between BeginMask and EndMask.
    Vec2 size;
    std::vector<Corner> corners;
    std::vector<uint32_t> indices;
    std::vector<Corner> clipped;
    std::vector<HalfPlane> planes;
    std::vector<Clip> clips{{}};
    int maskDepth = 0;
    /// Around what each mask's shape drew, in target pixels, for it to be cleared there alone: a clear of one stencil
    /// bit over the whole target costs as much as drawing it.
    std::vector<Rect> maskBounds;
    unsigned maskBits = 0;  ///< Bit n: the mask at depth n shows its inside.
};

}  // namespace roam
