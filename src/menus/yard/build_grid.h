#pragma once

#include <map>
#include <optional>

#include "core/singleton.h"
#include "menus/yard/grid_cells.h"
#include "platform/math/color.h"
#include "platform/resources/asset.h"

namespace roam {

class MeshRenderer;
class Template;

/// The lattice of cells laid over the yard's ground, each free or covered by a placed garden item. Items are presented
/// as their dragger objects; the footprint of one is found with the physics engine at the cell centres, from the
/// colliders whose parent is that dragger object. The lattice may be skewed to follow a slanted ground.
class BuildGrid : public Singleton<BuildGrid> {
public:
    static void Describe(Type<BuildGrid>& type);

    int xRes = 2;                   ///< Columns, along `xVec`; at least 2.
    int yRes = 2;                   ///< Rows, along `yVec`; at least 2.
    Ref<Object> rightPoint;         ///< Its local position is the centre of cell (xRes - 1, 0).
    Ref<Object> downPoint;          ///< Its local position is the centre of cell (0, yRes - 1).
    Asset<Template> refGridObject;  ///< The highlight of one cell, shaped to it if it has a MeshRenderer.
    Ref<Object> filledRectObject;   ///< The footprint rectangle.
    Ref<Object> gridRectObject;     ///< The lattice shown in edit mode.

    /// Marks the footprint when every cell of it is free and inside the grid; otherwise shows the rectangle and marks
    /// nothing. The cells marked are remembered for the item, and only they are cleared when it is unplaced.
    bool PlaceObject(Ref<Object> draggableItem);
    /// Whether the item's footprint, where it stands now, lies wholly on the grid over free cells; marks nothing.
    bool Fits(Ref<Object> draggableItem) const;
    /// Clears the cells that the item's placing marked, wherever its colliders have gone since, and hides every cell
    /// highlight.
    void UnplaceObject(Ref<Object> draggableItem);
    /// While an item is dragged (`bOnlySelected` false), or lies selected where it cannot be placed (true).
    void ShapeObject(Ref<Object> draggableItem, bool bOnlySelected);
    void SetFilledRect(int minx, int miny, int maxx, int maxy, Color col);
    /// Hides every cell highlight and the footprint rectangle.
    void Cancel();
    /// The world position of the nearest cell centre; on a tie, of the lower row, then the lower column.
    Vec3 GridPos(Vec3 pos) const;
    Vec2 GridCoord(Vec3 pos) const;
    /// The column and row of the lattice's cell around a point, also beyond the grid's edges, where `GridCoord` would
    /// answer the nearest edge cell: a resize handle rests one cell outside its item, and so off the grid at its edges.
    Vec2 LatticeCoord(Vec3 pos) const;

    /// World steps from a cell centre to the next along each axis.
    Vec3 xVec, yVec, xNorm, yNorm;

    bool IsOccupied(int x, int y) const { return cells.IsOccupied(x, y); }
    /// The dragger object of the placed item that covers the cell; null for none.
    Ref<Object> OccupantAt(int x, int y) const;
    /// The cells that a placed item covers, as they were marked.
    const std::vector<CellBlock>* MarkedFor(const Ref<Object>& draggableItem) const;
    Vec3 CellCentre(int x, int y) const;

    void Wake() override;
    void Validate(ContentReport& report) override;

private:
    struct Hit {
        int x = 0, y = 0;
        Ref<Object> parent;  ///< Of the collider at the cell centre.
    };

    /// Every collider at each cell centre whose parent carries a dragger, in scan order: rows, then columns.
    std::vector<Hit> HitsAtCells() const;
    /// The footprint of the item where it stands, also its cells beyond the grid's edges; false when a block of it is
    /// blocked or off the grid.
    bool FootprintOf(const Ref<Object>& draggableItem, std::vector<CellBlock>& blocks) const;
    int FindNearest(Vec3 pos) const;
    void BuildCells();
    void BuildLattice();
    Vec2 CellPoint(float u, float v) const;  ///< In the grid object's own space.
    /// Hidden without a colour.
    void ShowCell(int index, std::optional<Color> color);
    void HideCells();
    static CellBlock BlockOf(const Hit& hit);

    GridCells cells;
    std::vector<Ref<Object>> gridObjects;  ///< x + y * xRes.
    std::vector<Vec3> centres;             ///< The same, in the world.
    struct Marked {
        Ref<Object> item;  ///< Null once it is gone.
        std::vector<CellBlock> blocks;
    };
    std::map<const Object*, Marked> marked;
};

}  // namespace roam
