#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/rect.h"

namespace roam {

/// A stretch of the atlas. It is lost when its block is given to others.
struct AtlasSlot {
    int x = 0;
    int y = 0;
    int block = 0;
    uint64_t lease = 0;  ///< Equals the block's for as long as the slot holds; never 0 then.
};

/// A box around what is not clear, in the raster's pixels.
struct RasterPiece {
    Rect box;
    /// Every pixel that filtering reads for it is opaque, so it needs no blending.
    bool opaque = false;
};

/// A part of a raster that is painted, kept and lost as one.
struct RasterTile {
    bool painted = false;
    bool waiting = false;  ///< Another thread is painting it.
    /// Set when every pixel is the same, clear included: such a tile needs no room in the atlas.
    bool plain = false;
    uint32_t plainColor = 0;
    AtlasSlot slot;
    /// Around what is not clear, so that empty corners cost no blending.
    std::vector<RasterPiece> pieces;
    uint64_t lastFrame = 0;
};

/// A picture at one density, cut into tiles.
struct Raster {
    int levelX = 0;  ///< Pixels to the unit, as a power of the root of two.
    int levelY = 0;
    int width = 0;
    int height = 0;
    int columns = 0;
    std::vector<RasterTile> tiles;
    uint64_t lastFrame = 0;
};

}  // namespace roam
