#include "platform/render/gpu/gpu.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/render/art/picture.h"
#include "platform/render/gpu/painters.h"

namespace roam {
namespace {

/// After so many tiles in a smooth frame, a picture that is held at another density is shown from that.
constexpr int kTilesPerFrame = 6;
/// A raster this many levels too fine still looks right, and spares a new one.
constexpr int kSpareLevels = 1;
constexpr size_t kRastersPerPicture = 8;
constexpr int kLargestSide = 16384;
constexpr int kBandHeight = 64;

/// Tiles waiting for a painter, or painted and waiting for the atlas: enough to keep the painters busy between frames,
/// few enough that their pixels cost little memory.
constexpr int kJobsPerPainter = 4;

/// A tile has a gutter of one pixel all round.
Vec2 TileSize(const Raster& raster, int column, int row) {
    return {std::min(Gpu::kTile, raster.width - column * Gpu::kTile) + 2.0f,
            std::min(Gpu::kTile, raster.height - row * Gpu::kTile) + 2.0f};
}
Vec2 TileCorner(int column, int row) { return {column * Gpu::kTile - 1.0f, row * Gpu::kTile - 1.0f}; }

Gpu* current = nullptr;
int lastSerial = 0;

int LevelOf(float density) { return std::clamp(CeilToInt(2 * std::log2(density) - 0.15f), -8, 24); }

int PixelsAt(int level, float units) { return std::clamp(CeilToInt(units * std::exp2(level / 2.0f)), 1, kLargestSide); }

int TilesFor(int pixels) { return (pixels + Gpu::kTile - 1) / Gpu::kTile; }

/// Where a picture ends in a solid straight edge, its last pixels are repeated in the gutter. Filtering then finds no
/// clear pixels there, and walls and floors meet without a seam.
void RepeatSolidEdge(Bitmap& bitmap, int first, int stride, int count, int outward) {
    for (int i = 1; i < count - 1; ++i) {
        if (bitmap.pixels[first + i * stride] >> 24 != 0xFF) return;
    }
    for (int i = 0; i < count; ++i) bitmap.pixels[first + i * stride + outward] = bitmap.pixels[first + i * stride];
}

/// Boxes around what is not clear, a band at a time, in the bitmap's own pixels.
std::vector<Rect> CoveredBands(const Bitmap& bitmap) {
    std::vector<Rect> bands;
    for (int bottom = 0; bottom < bitmap.height; bottom += kBandHeight) {
        const int top = std::min(bottom + kBandHeight, bitmap.height);
        int left = bitmap.width;
        int right = 0;
        for (int y = std::max(bottom - 1, 0); y < std::min(top + 1, bitmap.height); ++y) {
            for (int x = 0; x < left; ++x) left = bitmap.At(x, y) ? x : left;
            for (int x = bitmap.width; x > right; --x) right = bitmap.At(x - 1, y) ? x : right;
        }
        if (left >= right) continue;
        const Rect band{{left - 0.5f, static_cast<float>(bottom)}, {right + 0.5f, static_cast<float>(top)}};
        const bool continues = !bands.empty() && bands.back().max.y == band.min.y && bands.back().min.x == band.min.x &&
                               bands.back().max.x == band.max.x;
        continues ? void(bands.back().max.y = band.max.y) : bands.push_back(band);
    }
    return bands;
}

/// Whether the pixels that filtering reads for a box of the bitmap, one beyond it all round, are all opaque.
bool IsOpaque(const Bitmap& bitmap, const Rect& box) {
    const int left = std::max(FloorToInt(box.min.x) - 1, 0);
    const int right = std::min(CeilToInt(box.max.x) + 1, bitmap.width);
    const int bottom = std::max(FloorToInt(box.min.y) - 1, 0);
    const int top = std::min(CeilToInt(box.max.y) + 1, bitmap.height);
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            if (bitmap.At(x, y) >> 24 != 0xFF) return false;
        }
    }
    return true;
}

}  // namespace

Gpu::Gpu() : serial(++lastSerial) { current = this; }
Gpu::~Gpu() {
    painters.reset();
    current = nullptr;
}
Gpu* Gpu::Current() { return current; }

void Gpu::BeginFrame(Graphics::Quality frameQuality) {
    quality = frameQuality;
    stats = {};
    atlas.BeginFrame();
    CollectPainted();
}

Affine Gpu::ToRaster(const Picture& picture, const Raster& raster) {
    return BoxToBox(picture.Bounds(), {{}, {static_cast<float>(raster.width), static_cast<float>(raster.height)}});
}

Raster& Gpu::RasterOf(const Picture& picture, Vec2 density) {
    // One level for both axes, unless the picture is stretched far: a squash must not have it painted again.
    const bool even = density.x < 2 * density.y && density.y < 2 * density.x;
    const int levelX = LevelOf(even ? std::max(density.x, density.y) : density.x);
    const int levelY = even ? levelX : LevelOf(density.y);
    const auto fits = [](int level, int wanted) { return level >= wanted && level <= wanted + kSpareLevels; };

    std::vector<Raster>& rasters = picture.rasters;
    auto chosen = std::ranges::find_if(
        rasters, [&](const Raster& raster) { return fits(raster.levelX, levelX) && fits(raster.levelY, levelY); });
    if (chosen == rasters.end() && quality == Graphics::Quality::Smooth && stats.rasterised >= kTilesPerFrame) {
        chosen = std::ranges::max_element(rasters, {}, &Raster::lastFrame);
    }
    if (chosen == rasters.end()) {
        if (rasters.size() >= kRastersPerPicture)
            rasters.erase(std::ranges::min_element(rasters, {}, &Raster::lastFrame));
        const int width = PixelsAt(levelX, picture.Bounds().Width());
        const int height = PixelsAt(levelY, picture.Bounds().Height());
        chosen = rasters.insert(rasters.end(), {levelX, levelY, width, height, TilesFor(width),
                                                std::vector<RasterTile>(TilesFor(width) * TilesFor(height))});
    }
    chosen->lastFrame = atlas.Frame();
    return *chosen;
}

const RasterTile& Gpu::Tile(const Picture& picture, Raster& raster, int column, int row) {
    RasterTile& tile = raster.tiles[row * raster.columns + column];
    ForgetIfOutOfSight(picture, tile);
    if (!tile.painted && MayPaintAside(picture, raster)) {
        PaintAside(picture, raster, column, row, tile);
    } else if (!tile.painted || (!tile.plain && !atlas.Holds(tile.slot))) {
        Paint(picture, raster, column, row, tile);
    }
    if (!tile.painted) ++unpainted;
    TouchIfHeld(raster, tile);
    return tile;
}

void Gpu::TouchIfHeld(const Raster& raster, RasterTile& tile) {
    if (tile.painted && !tile.plain && atlas.Holds(tile.slot) &&
        std::exchange(tile.lastFrame, atlas.Frame()) != atlas.Frame()) {
        atlas.Touch(tile.slot, std::min(raster.width, kTile) * std::min(raster.height, kTile));
    }
}

bool Gpu::MayPaintElsewhere(const Picture& picture) const {
    return quality == Graphics::Quality::Smooth && picture.PaintsOnAnyThread() && !picture.weak_from_this().expired();
}

bool Gpu::IsPainted(const Picture& picture, Raster& raster, int column, int row) {
    RasterTile& tile = raster.tiles[row * raster.columns + column];
    ForgetIfOutOfSight(picture, tile);
    // A tile that has lost its place in the atlas while in sight is painted again where it is drawn. One that waits
    // for the rest of its raster is in sight all the same: were its block taken as unused, a raster larger than the
    // atlas's spare room would give up each tile for the next, and never be shown.
    if (tile.painted) {
        TouchIfHeld(raster, tile);
        return true;
    }
    if (MayPaintElsewhere(picture)) PaintAside(picture, raster, column, row, tile);
    return false;
}

// A picture that is already shown at another density is drawn from that raster while the caller has this one painted
// aside (`IsPainted`); when the caller draws it all the same, it is painted here, so that what is in sight never
// blinks. A picture that no frame has shown lately has nothing to blink, though it may be drawn at several densities
// at once, as the same sprite at two sizes in a scene that has just loaded: it is painted aside, behind the loading
// screen. Its tiles of an earlier visit may still read as painted, their places in the atlas long given to others.
bool Gpu::MayPaintAside(const Picture& picture, const Raster& raster) const {
    if (!MayPaintElsewhere(picture)) return false;
    const auto inSight = [&](const Raster& other) {
        return std::ranges::any_of(other.tiles, [&](const RasterTile& tile) {
            return tile.painted && (tile.plain ? other.lastFrame : tile.lastFrame) + 1 >= atlas.Frame();
        });
    };
    return std::ranges::none_of(picture.rasters,
                                [&](const Raster& other) { return &other != &raster && inSight(other); });
}

// A scene that comes back finds most of its tiles gone from the atlas, which the scenes between have filled. Painting
// them all again on this thread would lengthen its load several times over; they are painted on other threads behind
// the loading screen instead, as for a scene seen for the first time. A tile that was in the last frame is still
// painted here, so that nothing in sight blinks. A forgotten tile keeps nothing of its old place, which others hold
// now: it shows nothing until it is painted again.
void Gpu::ForgetIfOutOfSight(const Picture& picture, RasterTile& tile) const {
    if (!tile.painted || tile.plain || atlas.Holds(tile.slot) || tile.lastFrame + 1 >= atlas.Frame()) return;
    if (MayPaintElsewhere(picture)) tile = {.waiting = tile.waiting};
}

void Gpu::Paint(const Picture& picture, const Raster& raster, int column, int row, RasterTile& tile) {
    const Vec2 size = TileSize(raster, column, row);
    Bitmap bitmap(static_cast<int>(size.x), static_cast<int>(size.y));
    picture.Paint(bitmap, Affine::From(-TileCorner(column, row)) * ToRaster(picture, raster));
    Keep(bitmap, raster, column, row, tile);
}

void Gpu::PaintAside(const Picture& picture, const Raster& raster, int column, int row, RasterTile& tile) {
    if (tile.waiting) return;
    if (!painters) painters = std::make_unique<Painters>();
    if (static_cast<int>(jobs.size()) >= kJobsPerPainter * painters->Count()) CollectPainted();
    if (static_cast<int>(jobs.size()) >= kJobsPerPainter * painters->Count()) return;
    tile.waiting = true;
    const Affine toTile = Affine::From(-TileCorner(column, row)) * ToRaster(picture, raster);
    const Vec2 size = TileSize(raster, column, row);
    const std::shared_ptr<const Picture> shared = picture.shared_from_this();
    jobs.push_back({shared, raster.levelX, raster.levelY, column, row,
                    painters->Paint(shared, toTile, static_cast<int>(size.x), static_cast<int>(size.y))});
}

void Gpu::CollectPainted() {
    std::erase_if(jobs, [&](Job& job) {
        if (job.bitmap.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        Bitmap bitmap = job.bitmap.get();
        // The raster may have made way for others meanwhile.
        const auto raster = std::ranges::find_if(job.picture->rasters, [&](const Raster& each) {
            return each.levelX == job.levelX && each.levelY == job.levelY;
        });
        if (raster == job.picture->rasters.end()) return true;
        RasterTile& tile = raster->tiles[job.row * raster->columns + job.column];
        tile.waiting = false;
        if (!tile.painted) Keep(bitmap, *raster, job.column, job.row, tile);
        return true;
    });
}

void Gpu::Keep(Bitmap& bitmap, const Raster& raster, int column, int row, RasterTile& tile) {
    const bool lastColumn = (column + 1) * kTile >= raster.width;
    const bool lastRow = (row + 1) * kTile >= raster.height;
    const Vec2 corner = TileCorner(column, row);
    ++stats.rasterised;

    if (column == 0) RepeatSolidEdge(bitmap, 1, bitmap.width, bitmap.height, -1);
    if (lastColumn) RepeatSolidEdge(bitmap, bitmap.width - 2, bitmap.width, bitmap.height, 1);
    if (row == 0) RepeatSolidEdge(bitmap, bitmap.width, 1, bitmap.width, -bitmap.width);
    if (lastRow) RepeatSolidEdge(bitmap, (bitmap.height - 2) * bitmap.width, 1, bitmap.width, bitmap.width);

    // Neighbouring tiles meet exactly; at the picture's edge half the gutter is drawn too, for the edge to fade in.
    const Rect drawn{{column == 0 ? 0.5f : 1, row == 0 ? 0.5f : 1},
                     {bitmap.width - (lastColumn ? 0.5f : 1), bitmap.height - (lastRow ? 0.5f : 1)}};
    tile = {.painted = true, .plainColor = bitmap.pixels[0]};
    tile.plain = std::ranges::all_of(bitmap.pixels, [&](uint32_t pixel) { return pixel == tile.plainColor; });
    for (const Rect& band : CoveredBands(bitmap)) {
        const Rect piece = band.Within(drawn);
        if (!piece.IsEmpty())
            tile.pieces.push_back({{piece.min + corner, piece.max + corner}, IsOpaque(bitmap, piece)});
    }
    if (!tile.plain) tile.slot = atlas.Store(bitmap);
}

}  // namespace roam
