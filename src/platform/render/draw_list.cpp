/*
 * Turns pictures, textures, triangles and text into textured polygons for the GPU batch. A picture
 * is drawn by choosing a raster for its density, walking the raster's tiles that the visible part
 * touches, and adding a quad for each piece of them; stretched, sliced, tiled and filled sprites
 * all come down to this. Methods that take `place` put `view` in front of it, while `DrawPicture`
 * and `DrawRegion` expect the whole transform to pixels. Clips and masks live in the batch and
 * apply to what is added between a push and its pop.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <utility>

#include "platform/render/art/picture.h"
#include "platform/render/gpu/gpu.h"
#include "platform/render/sprite.h"
#include "platform/render/text_layout.h"
#include "platform/render/texture.h"

namespace roam {
namespace {

// Per axis, so a box of tiny tiles costs at most 256 * 256 sprites.
constexpr int kMaxRepeats = 256;

// Pixels per unit along each axis. Lengths of the axes do not change when a picture turns, so
// turning alone asks for no new density.
Vec2 DensityOf(const Affine& toPixels) { return {toPixels.xAxis.Length(), toPixels.yAxis.Length()}; }

/// Calls `visit(column, row)` for the tiles that a box of raster pixels touches.
template <class Visit>
void ForEachTileIn(const Raster& raster, const Rect& box, const Visit& visit) {
    const int rows = static_cast<int>(raster.tiles.size()) / raster.columns;
    // The far edge of a raster can give an index equal to the count, one past the last tile, so
    // both ends are clamped.
    const auto index = [](float pixel, int count) { return std::clamp(FloorToInt(pixel / Gpu::kTile), 0, count - 1); };
    for (int row = index(box.min.y, rows); row <= index(box.max.y, rows); ++row) {
        for (int column = index(box.min.x, raster.columns); column <= index(box.max.x, raster.columns); ++column) {
            visit(column, row);
        }
    }
}

/// Calls `draw(tile, texture, toUv)` for the tiles that a box of raster pixels touches; `toUv` takes those pixels to
/// the texture of the atlas's page that holds the tile.
template <class Draw>
void ForEachTile(Gpu& gpu, const Picture& picture, Raster& raster, const Rect& box, const Draw& draw) {
    ForEachTileIn(raster, box, [&](int column, int row) {
        const RasterTile& tile = gpu.Tile(picture, raster, column, row);
        // Moves raster pixels to the tile's place in its block, one texel in from the slot's
        // corner. For a slot at x = 10 and column 2, the pixel 2 * kTile + 5 lands at 10 + 1 + 5 =
        // 16.
        const Vec2 shift{tile.slot.x + 1.0f - column * Gpu::kTile, tile.slot.y + 1.0f - row * Gpu::kTile};
        const int block = tile.plain ? 0 : tile.slot.block;
        // A plain tile has a single colour and reads no slot. Its transform has no axes, so every
        // point falls on the atlas's white texel, and the colour has to come from the corners.
        draw(tile, gpu.atlas.Texture(block),
             tile.plain ? Affine{{}, {}, gpu.atlas.White()}
                        : Affine::From(gpu.atlas.Uv(block, shift), 0, gpu.atlas.UvPerTexel(block)));
    });
}

/// The part of a picture's region that the screen shows, in a raster's pixels.
Rect SeenIn(const Gpu& gpu, const Picture& picture, const Raster& raster, const Rect& region, const Affine& toPixels) {
    // The visible box is taken back into raster pixels. Under a turned transform this gives the
    // box around a turned box, which may touch a few tiles too many but misses none.
    const Affine toRaster = Gpu::ToRaster(picture, raster);
    const Rect wanted = toRaster.Bounds(region);
    return (toRaster * toPixels.Inverse()).Bounds(gpu.batch.Visible()).Within(wanted);
}

/// A picture that changes its density, as it pops up or zooms, is shown from the raster that it was last shown from
/// while the new one is painted on other threads. The frame then neither waits for the painting nor shows a gap.
Raster& ShownRaster(Gpu& gpu, const Picture& picture, Raster& wanted, const Rect& region, const Affine& toPixels) {
    if (picture.rasters.size() < 2 || !gpu.MayPaintElsewhere(picture)) return wanted;
    bool ready = true;
    // `IsPainted` stands before `ready` so that it is called for each tile; the other way round,
    // the first tile that is not ready would stop the asking.
    ForEachTileIn(wanted, SeenIn(gpu, picture, wanted, region, toPixels),
                  [&](int column, int row) { ready = gpu.IsPainted(picture, wanted, column, row) && ready; });
    if (ready) return wanted;
    Raster* previous = nullptr;
    // Of the other rasters with at least one painted tile, the one used in the latest frame wins.
    // If there is none, the wanted raster is used after all.
    for (Raster& each : picture.rasters) {
        const bool shown = std::ranges::any_of(each.tiles, &RasterTile::painted);
        if (&each != &wanted && shown && (!previous || each.lastFrame > previous->lastFrame)) previous = &each;
    }
    return previous ? *previous : wanted;
}

// Both transforms start from the same corners, so `box` must be in the units that `toUv` expects:
// raster pixels for pictures, the caller's own units for textures.
void AddQuad(Gpu& gpu, unsigned texture, const Rect& box, const Affine& toPixels, const Affine& toUv, uint32_t color,
             Texels texels = Texels::Any) {
    Corner corners[4];
    std::ranges::transform(box.Corners(), corners, [&](Vec2 point) {
        return Corner{toPixels.Point(point), toUv.Point(point), color};
    });
    gpu.batch.Add(texture, corners, texels);
}

// Plain comes first, because such a tile samples white whatever its piece says about being opaque.
Texels TexelsOf(const RasterTile& tile, const RasterPiece& piece) {
    return tile.plain ? Texels::White : piece.opaque ? Texels::Opaque : Texels::Any;
}

}  // namespace

DrawList::DrawList(Gpu& gpu, const Affine& toPixels, const Texture* drawnInto)
    : gpu(gpu), view(toPixels), target(drawnInto) {}

uint32_t DrawList::Pack(Color color) const {
    const float alpha = Clamp01(color.a);
    const auto byte = [](float value) { return static_cast<uint32_t>(TruncateToInt(value * 255 + 0.5f)); };
    return byte(Clamp01(color.r) * alpha) | byte(Clamp01(color.g) * alpha) << 8 | byte(Clamp01(color.b) * alpha) << 16 |
           (additive ? 0 : byte(alpha) << 24);
}

void DrawList::DrawPicture(const Picture& picture, const Affine& toPixels, Color color) {
    // The region reaches a unit beyond the bounds on each side, so that its edge does not cut into
    // the pieces along the picture's own edge.
    DrawRegion(picture, picture.Bounds().Grown(1), toPixels, color, DensityOf(toPixels));
}

void DrawList::DrawRegion(const Picture& picture, const Rect& region, const Affine& toPixels, Color color,
                          Vec2 density) {
    // Written as a negation, the first test also turns away an alpha that is not a number. The
    // determinant must be normal because the transform is inverted below; a sprite stretched to a
    // box without width ends here.
    if (!(color.a > 0) || !std::isnormal(toPixels.Determinant()) || picture.Bounds().IsEmpty()) return;
    // Comes before any raster is looked up, so a picture out of sight asks for none.
    if (!toPixels.Bounds(region.Within(picture.Bounds())).Overlaps(gpu.batch.Visible())) return;

    // This may be a raster of another density than the one asked for, so the transforms below are
    // taken from the raster itself and not from `density`.
    Raster& raster = ShownRaster(gpu, picture, gpu.RasterOf(picture, density), region, toPixels);
    const Affine toRaster = Gpu::ToRaster(picture, raster);
    const Affine rasterToPixels = toPixels * toRaster.Inverse();
    const Rect wanted = toRaster.Bounds(region);
    const Rect seen = rasterToPixels.Inverse().Bounds(gpu.batch.Visible()).Within(wanted);
    // `seen` only picks the tiles. The pieces are cut to `wanted`, so a quad may still reach
    // beyond the visible part.
    ForEachTile(gpu, picture, raster, seen, [&](const RasterTile& tile, unsigned texture, const Affine& toUv) {
        for (const RasterPiece& whole : tile.pieces) {
            const Rect piece = whole.box.Within(wanted);
            if (piece.IsEmpty()) continue;
            AddQuad(gpu, texture, piece, rasterToPixels, toUv,
                    Pack(tile.plain ? ColorOfPixel(tile.plainColor) * color : color), TexelsOf(tile, whole));
        }
    });
}

void DrawList::DrawSprite(const Sprite& sprite, const Affine& place, Color color) {
    DrawPicture(*sprite.GetPicture(), view * place, color);
}

// The stretch is part of the transform, so the density that is asked for already includes it.
void DrawList::DrawStretched(const Sprite& sprite, const Rect& box, const Affine& place, Color color) {
    DrawSprite(sprite, place * BoxToBox(sprite.Bounds(), box), color);
}

void DrawList::DrawSliced(const Sprite& sprite, const Rect& box, const Affine& place, Color color, float scale) {
    if (!sprite.IsSliced()) return DrawStretched(sprite, box, place, color);
    const Rect& outer = sprite.Bounds();
    const Rect& middle = sprite.Middle();
    // The widths of both borders together, left with right and bottom with top. If they do not fit
    // the box, the scale shrinks for both axes alike and the corners keep their shape: borders of
    // 2 and 2 in a box 2 wide give a scale of 0.5, and the middle column is left without width.
    const Vec2 borders = outer.Size() - middle.Size();
    if (borders.x > 0) scale = std::min(scale, box.Width() / borders.x);
    if (borders.y > 0) scale = std::min(scale, box.Height() / borders.y);
    if (!(scale > 0)) return;

    // The x of these four points bounds the columns and the y bounds the rows.
    const Vec2 from[] = {outer.min, middle.min, middle.max, outer.max};
    const Vec2 to[] = {box.min, box.min + (middle.min - outer.min) * scale, box.max - (outer.max - middle.max) * scale,
                       box.max};
    const Affine toPixels = view * place;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect region{{from[column].x, from[row].y}, {from[column + 1].x, from[row + 1].y}};
            const Rect cell{{to[column].x, to[row].y}, {to[column + 1].x, to[row + 1].y}};
            if (cell.IsEmpty()) continue;
            // All cells pass the same density, though the middle ones are stretched differently,
            // so that they ask for one raster between them.
            DrawRegion(*sprite.GetPicture(), region, toPixels * BoxToBox(region, cell), color,
                       DensityOf(toPixels) * scale);
        }
    }
}

void DrawList::DrawTiled(const Sprite& sprite, const Rect& box, const Affine& place, Color color, float scale) {
    const Vec2 step = sprite.Bounds().Size() * scale;
    // A step of zero would never reach the end of the box, and only the cap on repeats would stop
    // the loops.
    if (!(step.x > 0 && step.y > 0)) return;
    PushClip(box, place);
    // Tiles start at the box's min corner and the clip cuts the last ones: with a box 10 wide and
    // a step of 4 they start at 0, 4 and 8, and the third is cut from 12 back to 10.
    for (int row = 0; row < kMaxRepeats && row * step.y < box.Height(); ++row) {
        for (int column = 0; column < kMaxRepeats && column * step.x < box.Width(); ++column) {
            const Vec2 corner = box.min + Vec2{column * step.x, row * step.y};
            DrawStretched(sprite, {corner, corner + step}, place, color);
        }
    }
    PopClip();
}

void DrawList::DrawFilled(const Sprite& sprite, const Rect& box, const Affine& place, Color color, const Fill& fill) {
    const float amount = Clamp01(fill.amount);
    if (amount >= 1) return DrawStretched(sprite, box, place, color);
    // Shapes are given in a square from -1 to 1 that is stretched over the box, so the angles of a
    // radial fill stretch with it.
    const auto drawWithin = [&](std::span<const Vec2> shape) {
        PushClip(shape, place * BoxToBox({{-1, -1}, {1, 1}}, box));
        DrawStretched(sprite, box, place, color);
        PopClip();
    };
    const float direction = fill.reverse ? -1 : 1;
    if (fill.method != Fill::Method::Radial) {
        // An amount of 0.25 spans x from -1 to -0.5, the left quarter. Reversing negates the
        // points and gives 0.5 to 1; a vertical fill swaps x and y.
        std::array<Vec2, 4> shape = Rect{{-1, -1}, {2 * amount - 1, 1}}.Corners();
        const bool upright = fill.method == Fill::Method::Vertical;
        for (Vec2& point : shape) point = (upright ? Vec2{point.y, point.x} : point) * direction;
        return drawWithin(shape);
    }
    // A quarter at a time, since a clip must be convex.
    constexpr Vec2 kTwelveOClock{0, 4};
    // An amount of 0.4 is 144 degrees, drawn as 0 to 90 and 90 to 144. With arms of length 4, the
    // far side of a quarter's triangle stays about 2.83 from the middle, beyond the square's
    // corners at about 1.41, so it cuts nothing off.
    for (float from = 0; from < amount * 360; from += 90) {
        const float to = std::min(from + 90, amount * 360);
        drawWithin(
            std::array{Vec2{}, kTwelveOClock.Rotated(-from * direction), kTwelveOClock.Rotated(-to * direction)});
    }
}

void DrawList::DrawRect(const Rect& box, const Affine& place, Color color) {
    if (color.a > 0)
        AddQuad(gpu, gpu.atlas.Texture(), box, view * place, {{}, {}, gpu.atlas.White()}, Pack(color), Texels::White);
}

void DrawList::DrawTexture(const Texture& texture, const Rect& box, const Affine& place, Color color) {
    // A texture cannot be read while it is being drawn into, so a camera's own picture is left out
    // of its view.
    if (IsDrawingInto(texture)) return;
    texture.Shown(gpu.atlas.Frame());
    AddQuad(gpu, texture.GpuTexture(), box, view * place, BoxToBox(box, {{}, {1, 1}}), Pack(color));
}

// Texture coordinates from 0 to 1 are scaled to raster pixels, since the triangle is cut to the
// tiles' pieces there, and only then mapped to the atlas. Without a sprite the triangles show just
// their vertex colours. The wanted raster is used directly, with no fallback to an earlier one.
void DrawList::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const Affine& place,
                             const Sprite* sprite) {
    const Affine toPixels = view * place;
    Raster* raster = sprite ? &gpu.RasterOf(*sprite->GetPicture(), DensityOf(toPixels)) : nullptr;
    const Vec2 rasterSize = raster ? Vec2{1.0f * raster->width, 1.0f * raster->height} : Vec2{};
    std::vector<Corner> polygon;
    for (size_t first = 0; first + 3 <= indices.size(); first += 3) {
        // Cut to a box of the raster, the triangle lies in one tile.
        const auto add = [&](const Rect* piece, unsigned texture, const Affine& toUv, Color tint, Texels texels) {
            // Refilled for each piece, because clipping has cut down what the last one left.
            polygon.clear();
            for (const int index : indices.subspan(first, 3)) {
                // The cast turns a negative index into a huge one, so a single test covers both
                // ends. Returning leaves out the whole triangle.
                if (static_cast<size_t>(index) >= vertices.size()) return;
                const Vertex& vertex = vertices[index];
                polygon.push_back(
                    {toPixels.Point(vertex.position), Scale(vertex.uv, rasterSize), Pack(vertex.color * tint)});
            }
            if (piece) {
                // The max sides are written with negated normals: -x >= -max.x means x <= max.x.
                for (const HalfPlane& side : {HalfPlane{{1, 0}, piece->min.x}, HalfPlane{{0, 1}, piece->min.y},
                                              HalfPlane{{-1, 0}, -piece->max.x}, HalfPlane{{0, -1}, -piece->max.y}}) {
                    ClipPolygon(polygon, side, &Corner::uv);
                }
            }
            for (Corner& corner : polygon) corner.uv = toUv.Point(corner.uv);
            gpu.batch.Add(texture, polygon, texels);
        };
        if (!raster) {
            add(nullptr, gpu.atlas.Texture(), {{}, {}, gpu.atlas.White()}, kWhite, Texels::White);
            continue;
        }
        ForEachTile(gpu, *sprite->GetPicture(), *raster, {{}, rasterSize},
                    [&](const RasterTile& tile, unsigned texture, const Affine& toUv) {
                        for (const RasterPiece& piece : tile.pieces) {
                            add(&piece.box, texture, toUv, tile.plain ? ColorOfPixel(tile.plainColor) : kWhite,
                                TexelsOf(tile, piece));
                        }
                    });
    }
}

void DrawList::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const Affine& place,
                             const Texture& texture) {
    if (IsDrawingInto(texture)) return;
    const Affine toPixels = view * place;
    texture.Shown(gpu.atlas.Frame());
    const unsigned picture = texture.GpuTexture();
    std::vector<Corner> triangle;
    for (size_t first = 0; first + 3 <= indices.size(); first += 3) {
        triangle.clear();
        for (const int index : indices.subspan(first, 3)) {
            // Stopping early leaves fewer than three corners, and the test on the size below then
            // drops the triangle.
            if (static_cast<size_t>(index) >= vertices.size()) break;
            const Vertex& vertex = vertices[index];
            triangle.push_back({toPixels.Point(vertex.position), vertex.uv, Pack(vertex.color)});
        }
        if (triangle.size() == 3) gpu.batch.Add(picture, triangle);
    }
}

void DrawList::DrawText(const TextLayout& text, const Affine& place, Color color) {
    const Affine toPixels = view * place;
    for (const TextLayout::Mark& mark : text.Marks()) {
        // A mark with its own colour ignores the text's colour but still fades with it: alphas of
        // 0.8 and 0.5 give 0.4.
        DrawPicture(*mark.picture, toPixels * Affine::From(mark.position, 0, {mark.scale, mark.scale}),
                    mark.color ? mark.color->WithAlpha(mark.color->a * color.a) : color);
    }
}

void DrawList::PushClip(const Rect& box, const Affine& place) { PushClip(box.Corners(), place); }

// The points become pixels right away, so the clip stays put whatever transforms later drawing
// uses. They must form a convex shape.
void DrawList::PushClip(std::span<const Vec2> convex, const Affine& place) {
    std::vector<Vec2> pixels;
    for (const Vec2 point : convex) pixels.push_back((view * place).Point(point));
    gpu.batch.PushClip(pixels);
}

void DrawList::PopClip() { gpu.batch.PopClip(); }

void DrawList::PushMask(const std::function<void()>& shape, bool inside) {
    // While additive, `Pack` writes an alpha of zero, which would leave the mask's shape without
    // cover. The earlier setting returns once the mask is complete, for the drawing that it
    // limits.
    const bool wasAdditive = std::exchange(additive, false);
    gpu.batch.BeginMask();
    shape();
    gpu.batch.EndMask(inside);
    additive = wasAdditive;
}

void DrawList::PopMask() { gpu.batch.PopMask(); }

}  // namespace roam
