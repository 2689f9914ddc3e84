#pragma once

#include "platform/math/affine.h"
#include "platform/render/gpu/atlas.h"
#include "platform/render/gpu/batch.h"

namespace roam {

class Picture;

/// What lives in the graphics context: the batch, and the atlas with the pictures painted into it.
class Gpu {
public:
    /// Pixels to a tile's side; a gutter of one on each side makes it an atlas block.
    static constexpr int kTile = Atlas::kBlock - 2;

    Gpu();
    ~Gpu();
    /// Null while nothing draws.
    static Gpu* Current();

    void BeginFrame(Graphics::Quality frameQuality);

    /// The picture cut into tiles at about so many pixels to its unit.
    Raster& RasterOf(const Picture& picture, Vec2 density);
    /// Paints the tile if need be. Use it before asking for another, which may take its place in the atlas.
    const RasterTile& Tile(const Picture& picture, Raster& raster, int column, int row);
    /// From a picture's units to a raster's pixels.
    static Affine ToRaster(const Picture& picture, const Raster& raster);

    const int serial;  ///< Differs for each Gpu of a process.
    DrawStats stats;
    Batch batch{stats};
    Atlas atlas{batch};

private:
    void Paint(const Picture& picture, const Raster& raster, int column, int row, RasterTile& tile);

    Graphics::Quality quality = Graphics::Quality::Smooth;
};

}  // namespace roam
