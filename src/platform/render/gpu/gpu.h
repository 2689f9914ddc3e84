#pragma once

#include <future>
#include <memory>
#include <utility>
#include <vector>

#include "platform/math/affine.h"
#include "platform/render/art/picture.h"
#include "platform/render/gpu/atlas.h"
#include "platform/render/gpu/batch.h"

namespace roam {

class Painters;

/// What lives in the graphics context: the batch, and the atlas with the pictures painted into it.
class Gpu {
public:
    /// Pixels to a tile's side; a gutter of one on each side makes it an atlas block.
    static constexpr int kTile = Atlas::kBlock - 2;

    Gpu();
    /// Waits for the tiles that are being painted.
    ~Gpu();
    /// Null while nothing draws.
    static Gpu* Current();

    void BeginFrame(Graphics::Quality frameQuality);

    /// The picture cut into tiles at about so many pixels to its unit.
    Raster& RasterOf(const Picture& picture, Vec2 density);
    /// Paints the tile if need be. Use it before asking for another, which may take its place in the atlas.
    /// In a smooth frame, a picture that has never been shown is painted on other threads, and its tiles show nothing
    /// until a later frame; a scene that has just loaded thus paints on all the cores behind the loading screen.
    const RasterTile& Tile(const Picture& picture, Raster& raster, int column, int row);
    /// Whether this frame may have the picture painted on other threads: not a screenshot, nor a picture that lays out
    /// text.
    bool MayPaintElsewhere(const Picture& picture) const;
    /// Whether the tile has been painted. When it has not, it is painted on other threads if it may be, for a frame
    /// that shows the picture from another raster meanwhile.
    bool IsPainted(const Picture& picture, Raster& raster, int column, int row);
    /// Whether tiles are being painted on other threads.
    bool IsPainting() const { return !jobs.empty(); }
    /// How many tiles have been drawn as nothing because they were still to be painted: a texture that lacks them
    /// shows less than its camera saw.
    int Unpainted() const { return unpainted; }
    /// Treats pictures so from here on in the frame; gives back how it treated them before.
    Graphics::Quality UseQuality(Graphics::Quality frameQuality) { return std::exchange(quality, frameQuality); }
    /// From a picture's units to a raster's pixels.
    static Affine ToRaster(const Picture& picture, const Raster& raster);

    const int serial;  ///< Differs for each Gpu of a process.
    DrawStats stats;
    Batch batch{stats};
    Atlas atlas{batch};

private:
    /// A tile that another thread paints.
    struct Job {
        std::shared_ptr<const Picture> picture;
        int levelX = 0;
        int levelY = 0;
        int column = 0;
        int row = 0;
        std::future<Bitmap> bitmap;
    };

    bool MayPaintAside(const Picture& picture, const Raster& raster) const;
    /// Has a tile that lost its place in the atlas while out of sight painted again as a new one would be.
    void ForgetIfOutOfSight(const Picture& picture, RasterTile& tile) const;
    void Paint(const Picture& picture, const Raster& raster, int column, int row, RasterTile& tile);
    void PaintAside(const Picture& picture, const Raster& raster, int column, int row, RasterTile& tile);
    void CollectPainted();
    /// Counts a tile that the atlas holds as shown in this frame, so that its place is not given to another.
    void TouchIfHeld(const Raster& raster, RasterTile& tile);
    /// Takes a painted tile into the atlas.
    void Keep(Bitmap& bitmap, const Raster& raster, int column, int row, RasterTile& tile);

    Graphics::Quality quality = Graphics::Quality::Smooth;
    int unpainted = 0;
    std::vector<Job> jobs;
    std::unique_ptr<Painters> painters;  ///< Made when first needed.
};

}  // namespace roam
