/*
 * Lays a lattice of cells between three points, the grid's origin and two markers, and records
 * which cells the draggable items take. Waking works out the two lattice vectors first, because
 * the cell centres and the later conversions from positions to cells depend on them. Placing an
 * item asks physics which cell centres its colliders cover, checks the resulting blocks against
 * the taken cells, then marks them and stores them under the item, so that unplacing frees those
 * same blocks wherever the item has gone since. Shading an item goes through similar hits but
 * changes only what is shown.
 */
#include "menus/yard/build_grid.h"

#include <cmath>
#include <limits>
#include <optional>

#include "menus/yard/item_dragger.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/shape_renderers.h"
#include "platform/resources/content_check.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr int kOverlayOrder = 2;
constexpr Color kLatticeColor{1, 1, 1, 0.3f};
constexpr float kLatticeGap = 0.06f;  ///< Of a cell, between the squares of the lattice.
constexpr Color kFreeRect{0, 1, 0, 0.5f};
constexpr Color kBlockedRect{1, 0, 0, 0.5f};
constexpr Color kBlockedCell{1, 0, 0, 0.5f};
// Fully transparent, yet still a colour: the cell's object is active but nothing of it is seen.
constexpr Color kOwnCell{0, 0, 0, 0};
constexpr Color kOtherItemCell{0, 0, 0, 0.1f};
/// Two triangles over corners given as (min, min), (max, max), (max, min), (min, max).
const std::vector<int> kQuadTriangles{0, 2, 1, 0, 1, 3};

// Gives null for a missing object as well as for a missing mesh, so Validate can report both with
// one test.
Ref<MeshRenderer> MeshOf(const Ref<Object>& object) { return object ? object->Find<MeshRenderer>() : nullptr; }

}  // namespace

ROAM_COMPONENT(BuildGrid);

void BuildGrid::Describe(Type<BuildGrid>& type) {
    type.Field("xRes", &BuildGrid::xRes);
    type.Field("yRes", &BuildGrid::yRes);
    type.Field("rightPoint", &BuildGrid::rightPoint).Required();
    type.Field("downPoint", &BuildGrid::downPoint).Required();
    type.Field("refGridObject", &BuildGrid::refGridObject).Required();
    type.Field("filledRectObject", &BuildGrid::filledRectObject).Required();
    type.Field("gridRectObject", &BuildGrid::gridRectObject).Required();
    type.Field("xVec", &BuildGrid::xVec).InspectOnly();
    type.Field("yVec", &BuildGrid::yVec).InspectOnly();
}

void BuildGrid::Validate(ContentReport& report) {
    if (xRes < 2 || yRes < 2) report.Problem("a build grid has at least 2 columns and 2 rows");
    if (!MeshOf(filledRectObject) || !MeshOf(gridRectObject)) report.Problem("the grid's two rectangles need a mesh");
}

// The grid is built as it wakes, so that the yard's items can be placed as soon as they start.
void BuildGrid::Wake() {
    Singleton::Wake();
    // A duplicate stops here, before it makes any cells.
    if (IsDuplicate()) return;
    // The markers stand on the last column and row, so the spacing divides by the count less one:
    // with 5 columns and the right marker 8 units away, a step is 2 units. A single column would
    // divide by zero.
    xRes = std::max(xRes, 2);
    yRes = std::max(yRes, 2);
    const Vec3 origin = object->Position();
    xVec = (rightPoint->Position() - origin) / static_cast<float>(xRes - 1);
    yVec = (downPoint->Position() - origin) / static_cast<float>(yRes - 1);
    xNorm = xVec.Normalized();
    yNorm = yVec.Normalized();
    cells = GridCells(xRes, yRes);
    BuildCells();
    BuildLattice();
    if (const auto rect = MeshOf(filledRectObject)) rect->order = kOverlayOrder;
    filledRectObject->SetActive(false);
}

Vec2 BuildGrid::CellPoint(float u, float v) const {
    // Works in the grid's own space, unlike CellCentre, which gives world positions. Whole numbers
    // are cell centres and halves are edges: (0.5, 0.5) is the corner that cell (0, 0) shares with
    // cell (1, 1).
    const Vec3 right = rightPoint->LocalPosition(), down = downPoint->LocalPosition();
    return (right * (u / static_cast<float>(xRes - 1)) + down * (v / static_cast<float>(yRes - 1))).XY();
}

Vec3 BuildGrid::CellCentre(int x, int y) const {
    // Holds for cells outside the grid too, such as column -1, which FootprintOf relies on.
    return object->Position() + xVec * static_cast<float>(x) + yVec * static_cast<float>(y);
}

void BuildGrid::BuildCells() {
    // Both lists run row by row, at x + y * xRes: with 5 columns, cell (3, 2) is at 13.
    gridObjects.assign(static_cast<std::size_t>(xRes * yRes), nullptr);
    centres.assign(gridObjects.size(), {});
    const Vec2 centre = CellPoint(0, 0);
    // Taken relative to the centre, because each cell's object stands at its own centre; one set
    // of corners then serves them all. Their order has to match kQuadTriangles.
    const std::vector<Vec2> corners{CellPoint(-0.5f, -0.5f) - centre, CellPoint(0.5f, 0.5f) - centre,
                                    CellPoint(0.5f, -0.5f) - centre, CellPoint(-0.5f, 0.5f) - centre};
    for (int y = 0; y < yRes; ++y) {
        for (int x = 0; x < xRes; ++x) {
            const auto cell = Instantiate(refGridObject, {.parent = object});
            cell->SetLocalPosition({CellPoint(static_cast<float>(x), static_cast<float>(y)), 0});
            if (const auto mesh = cell->Find<MeshRenderer>()) {
                mesh->vertices = corners;
                mesh->triangles = kQuadTriangles;
            }
            cell->SetActive(false);
            gridObjects[x + y * xRes] = cell;
            centres[x + y * xRes] = CellCentre(x, y);
        }
    }
}

// One inset square a cell: the lattice shows through the gaps.
void BuildGrid::BuildLattice() {
    const auto mesh = MeshOf(gridRectObject);
    mesh->order = kOverlayOrder;
    mesh->vertices.clear();
    mesh->triangles.clear();
    mesh->colors.clear();
    // Comes to 0.47, so a square is 0.94 of a cell wide and 0.06 stays open between neighbours.
    constexpr float kHalf = 0.5f - kLatticeGap / 2;
    for (int y = 0; y < yRes; ++y) {
        for (int x = 0; x < xRes; ++x) {
            // The triangles count from the square's own first corner: 0 for the first square, 4
            // for the second.
            const int first = static_cast<int>(mesh->vertices.size());
            const auto u = static_cast<float>(x), v = static_cast<float>(y);
            for (const Vec2 corner : {Vec2{-kHalf, -kHalf}, {kHalf, kHalf}, {kHalf, -kHalf}, {-kHalf, kHalf}}) {
                mesh->vertices.push_back(CellPoint(u + corner.x, v + corner.y));
                mesh->colors.push_back(kLatticeColor);
            }
            for (const int corner : kQuadTriangles) mesh->triangles.push_back(first + corner);
        }
    }
    gridRectObject->SetActive(false);
}

std::vector<BuildGrid::Hit> BuildGrid::HitsAtCells() const {
    std::vector<Hit> hits;
    for (int y = 0; y < yRes; ++y) {
        for (int x = 0; x < xRes; ++x) {
            for (const Ref<Collider>& collider : Physics::AtPoint(centres[x + y * xRes].XY())) {
                const Ref<Object> parent = collider->object->Parent();
                // The dragger has to be on the collider's direct parent. A cell appears once for
                // each such collider at its centre, so it can be listed several times.
                if (parent && parent->Find<ItemDragger>()) hits.push_back({x, y, parent});
            }
        }
    }
    return hits;
}

// Only the cells around the item's footprint colliders are looked at, also beyond the grid's edges, where a footprint
// that hangs over them has cells of its own.
bool BuildGrid::FootprintOf(const Ref<Object>& draggableItem, std::vector<CellBlock>& blocks) const {
    // Joins the bounds of the enabled colliders on the item's direct children. Colliders on the
    // item itself are left out, in line with the parent test further down.
    std::optional<Rect> reach;
    for (const Ref<Object>& child : draggableItem->Children()) {
        for (const Ref<Collider>& collider : child->FindAll<Collider>()) {
            if (!collider->IsOn()) continue;
            const Rect bounds = collider->Bounds();
            reach = reach ? Rect{reach->Including(bounds.min).Including(bounds.max)} : bounds;
        }
    }
    // Without such colliders the item takes no cells, and so fits anywhere.
    if (!reach) return true;
    int minX = std::numeric_limits<int>::max(), minY = minX, maxX = std::numeric_limits<int>::min(), maxY = maxX;
    for (const Vec2 corner : reach->Corners()) {
        // The lattice may be slanted against the world axes, so all four corners are converted,
        // and the range is widened by a cell on each side: corners in columns 2 to 4 lead to a
        // search of columns 1 to 5.
        const Vec2 cell = LatticeCoord({corner, 0});
        minX = std::min(minX, static_cast<int>(cell.x) - 1);
        maxX = std::max(maxX, static_cast<int>(cell.x) + 1);
        minY = std::min(minY, static_cast<int>(cell.y) - 1);
        maxY = std::max(maxY, static_cast<int>(cell.y) + 1);
    }
    bool fits = true;
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            // The stored centres end at the grid's edge, and beyond it the index would belong to
            // another cell or to none.
            const Vec3 centre = cells.Contains(x, y) ? centres[x + y * xRes] : CellCentre(x, y);
            for (const Ref<Collider>& collider : Physics::AtPoint(centre.XY())) {
                if (collider->object->Parent() != draggableItem) continue;
                blocks.push_back(BlockOf({x, y, draggableItem}));
                // The search goes on after a block has failed, because ShapeObject needs the whole
                // footprint to tell whether part of it lies outside.
                fits = fits && !cells.IsBlocked(blocks.back());
            }
        }
    }
    return fits;
}

bool BuildGrid::Fits(Ref<Object> draggableItem) const {
    std::vector<CellBlock> blocks;
    // An item that is already placed does not fit anywhere, not even where it stands, until it is
    // unplaced.
    return !marked.contains(draggableItem.Get()) && FootprintOf(draggableItem, blocks);
}

Ref<Object> BuildGrid::OccupantAt(int x, int y) const {
    for (const auto& [key, entry] : marked) {
        for (const CellBlock& block : entry.blocks) {
            // The far edges are exclusive: a block at column 3 with a width of 2 covers columns 3
            // and 4.
            if (x >= block.x && y >= block.y && x < block.x + block.width && y < block.y + block.height) {
                return entry.item;
            }
        }
    }
    return nullptr;
}

const std::vector<CellBlock>* BuildGrid::MarkedFor(const Ref<Object>& draggableItem) const {
    const auto found = marked.find(draggableItem.Get());
    // Points into the stored record, so the result must not be kept beyond UnplaceObject for this
    // item. Null means not placed, while an empty list means placed without taking cells.
    return found == marked.end() ? nullptr : &found->second.blocks;
}

CellBlock BuildGrid::BlockOf(const Hit& hit) {
    const auto dragger = hit.parent->Find<ItemDragger>();
    // The hit cell is the block's lowest column and row, and the block extends upwards from there.
    // A scale below 1 counts as 1.
    return {hit.x, hit.y, std::max(dragger->scaleX, 1), std::max(dragger->scaleY, 1)};
}

bool BuildGrid::PlaceObject(Ref<Object> draggableItem) {
    std::vector<CellBlock> blocks;
    // Placed twice without being unplaced, an item finds its own cells taken.
    if (marked.contains(draggableItem.Get()) || !FootprintOf(draggableItem, blocks)) {
        // Only shows the rectangle, with the shape and colour that it was last given.
        filledRectObject->SetActive(true);
        return false;
    }
    // Nothing is marked until every block has passed, so a refused item leaves the grid as it was.
    for (const CellBlock& block : blocks) cells.Mark(block, true);
    marked[draggableItem.Get()] = {draggableItem, blocks};
    // Placed, the item no longer needs its cells shaded.
    if (!blocks.empty()) HideCells();
    filledRectObject->SetActive(false);
    return true;
}

void BuildGrid::UnplaceObject(Ref<Object> draggableItem) {
    // Happens for an item that was never placed, too.
    HideCells();
    const auto found = marked.find(draggableItem.Get());
    if (found == marked.end()) return;
    for (const CellBlock& block : found->second.blocks) cells.Mark(block, false);
    marked.erase(found);
}

void BuildGrid::ShapeObject(Ref<Object> draggableItem, bool bOnlySelected) {
    Color rectColor = kFreeRect;
    bool blocked = false;
    bool found = false;
    int minX = std::numeric_limits<int>::max(), minY = minX, maxX = std::numeric_limits<int>::min(), maxY = maxX;
    // Worked out first and shown after, so that a cell that stays shaded from frame to frame is left alone.
    std::vector<std::optional<Color>> shading(gridObjects.size());
    // Hanging over the grid's edge, the item cannot stand where it is.
    std::vector<CellBlock> footprint;
    if (!FootprintOf(draggableItem, footprint)) {
        // The footprint may also have failed because cells are taken; only blocks over the edge
        // count here, and taken cells are found among the hits below.
        for (const CellBlock& block : footprint) blocked = blocked || !cells.Contains(block);
    }
    for (const Hit& hit : HitsAtCells()) {
        // When several hits fall on one cell, the last decides its shade. The blocked flag is kept
        // apart from the shading, so a later hit cannot clear it.
        std::optional<Color>& cell = shading[hit.x + hit.y * xRes];
        if (hit.parent == draggableItem) {
            const bool cellBlocked = cells.IsBlocked(BlockOf(hit));
            cell = cellBlocked && !bOnlySelected ? kBlockedCell : kOwnCell;
            blocked = blocked || cellBlocked;
            found = true;
            minX = std::min(minX, hit.x);
            maxX = std::max(maxX, hit.x);
            minY = std::min(minY, hit.y);
            maxY = std::max(maxY, hit.y);
        } else if (bOnlySelected) {
            cell.reset();
        } else {
            cell = kOtherItemCell;
        }
    }
    for (int i = 0; i < static_cast<int>(shading.size()); ++i) ShowCell(i, shading[i]);
    // With only the selected item shown, the rectangle appears just as a warning: red when
    // blocked, hidden when free.
    if (blocked) {
        rectColor = kBlockedRect;
    } else if (bOnlySelected) {
        filledRectObject->SetActive(false);
        return;
    }
    // With no hit inside the grid, the limits still hold their starting values and span no
    // rectangle.
    if (!found) return;
    const auto dragger = draggableItem->Find<ItemDragger>();
    // The limits are the cells that were hit, and the block at the last one reaches further by its
    // scale less one: hits in columns 2 to 3 with a scaleX of 2 give a rectangle over columns 2 to
    // 4.
    SetFilledRect(minX, minY, maxX + std::max(dragger->scaleX, 1) - 1, maxY + std::max(dragger->scaleY, 1) - 1,
                  rectColor);
}

void BuildGrid::SetFilledRect(int minx, int miny, int maxx, int maxy, Color col) {
    filledRectObject->SetActive(true);
    const auto mesh = MeshOf(filledRectObject);
    // Moves out by half a cell, from centres to edges: columns 2 to 4 run from 1.5 to 4.5.
    const auto u0 = static_cast<float>(minx) - 0.5f, v0 = static_cast<float>(miny) - 0.5f;
    const auto u1 = static_cast<float>(maxx) + 0.5f, v1 = static_cast<float>(maxy) + 0.5f;
    // The rectangle is a child of the grid, whose space the cell points are in.
    mesh->vertices = {CellPoint(u0, v0), CellPoint(u1, v1), CellPoint(u1, v0), CellPoint(u0, v1)};
    mesh->triangles = kQuadTriangles;
    mesh->colors.assign(4, col);
}

void BuildGrid::Cancel() {
    HideCells();
    filledRectObject->SetActive(false);
}

void BuildGrid::ShowCell(int index, std::optional<Color> color) {
    const Ref<Object>& cell = gridObjects[index];
    if (cell->IsActive() != color.has_value()) cell->SetActive(color.has_value());
    if (const auto mesh = cell->Find<MeshRenderer>(); color && mesh) mesh->color = *color;
}

void BuildGrid::HideCells() {
    for (const Ref<Object>& cell : gridObjects) {
        if (cell->IsActive()) cell->SetActive(false);
    }
}

int BuildGrid::FindNearest(Vec3 pos) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(centres.size()); ++i) {
        const float distance = (centres[i] - pos).SquaredLength();
        // Being strict, the comparison leaves a tie with the lower index, so the lower row wins,
        // and within a row the lower column. The result is -1 when there are no cells.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

Vec3 BuildGrid::GridPos(Vec3 pos) const {
    const int best = FindNearest(pos);
    // A position far outside the grid still gives the nearest cell, at the edge.
    return best < 0 ? pos : centres[best];
}

Vec2 BuildGrid::GridCoord(Vec3 pos) const {
    const int best = FindNearest(pos);
    if (best < 0) return {};
    // Undoes x + y * xRes: with 5 columns, index 13 is column 3, row 2.
    return {static_cast<float>(best % xRes), static_cast<float>(best / xRes)};
}

Vec2 BuildGrid::LatticeCoord(Vec3 pos) const {
    const Vec2 away = (pos - object->Position()).XY();
    // Solves away = u * xVec + v * yVec by Cramer's rule. The determinant is 0 when the two
    // vectors are parallel or one has no length; the nearest cell is used then. The result is not
    // limited to the grid and can be negative. With xVec (2, 0), yVec (0, -1) and away (3, -2),
    // the determinant is -2, u is 1.5 and v is 2, which gives cell (1, 2).
    const float det = xVec.x * yVec.y - xVec.y * yVec.x;
    if (det == 0) return GridCoord(pos);
    const float u = (away.x * yVec.y - away.y * yVec.x) / det;
    const float v = (xVec.x * away.y - xVec.y * away.x) / det;
    // Halfway between two cells, the lower column and row win, as in `GridCoord`.
    return {std::ceil(u - 0.5f), std::ceil(v - 0.5f)};
}

}  // namespace roam
