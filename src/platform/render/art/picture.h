#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/affine.h"
#include "platform/math/color.h"
#include "platform/render/gpu/raster.h"

namespace roam {

/// Premultiplied 0xAARRGGBB pixels, clear at first. Row 0 is the bottom.
struct Bitmap {
    Bitmap(int columns, int rows) : width(columns), height(rows), pixels(static_cast<size_t>(columns) * rows) {}

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    int width;
    int height;
    std::vector<uint32_t> pixels;
};

Color ColorOfPixel(uint32_t pixel);
/// The pixel that shows a colour, each channel clamped to 0..1 and rounded to the nearest of 256 steps.
uint32_t PixelOfColor(Color color);

/// A drawing that can be painted at any density: an SVG group, a stack of others, a letter. Its units have y up.
class Picture : public std::enable_shared_from_this<Picture> {
public:
    virtual ~Picture() = default;

    const Rect& Bounds() const { return bounds; }
    /// Paints over what `target` holds.
    virtual void Paint(Bitmap& target, const Affine& toPixels) const = 0;
    /// Whether `Paint` may run on another thread, beside others: not if it lays out text, for the fonts are shared.
    virtual bool PaintsOnAnyThread() const { return false; }

    /// Where the atlas holds it, for each density it was drawn at.
    mutable std::vector<Raster> rasters;

protected:
    /// Pulls the bounds in to what painting really covers, for shapes whose outline overstates it.
    void TrimBounds();

    Rect bounds;
};

/// Stretches `from` over `to`. An axis on which `from` has no extent collapses.
Affine BoxToBox(const Rect& from, const Rect& to);

}  // namespace roam
