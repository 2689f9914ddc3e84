#pragma once

#include <vector>

namespace roam {

/// A block of cells of the build grid: `width` columns from `x` and `height` rows from `y`.
struct CellBlock {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
};

/// Which cells of the yard's grid are covered by a placed item. A block that reaches past the grid's edges counts as
/// blocked: it is never clipped, and nothing outside the grid is ever read or written.
class GridCells {
public:
    GridCells() = default;
    GridCells(int columns, int rows) : columns(columns), rows(rows), occupied(Size(columns, rows), false) {}

    int Columns() const { return columns; }
    int Rows() const { return rows; }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }
    bool Contains(const CellBlock& block) const {
        return block.width >= 1 && block.height >= 1 && Contains(block.x, block.y) &&
               Contains(block.x + block.width - 1, block.y + block.height - 1);
    }
    /// A cell outside the grid reads as occupied.
    bool IsOccupied(int x, int y) const { return !Contains(x, y) || occupied[Index(x, y)]; }
    /// Whether any of its cells is occupied or outside the grid.
    bool IsBlocked(const CellBlock& block) const {
        if (!Contains(block)) return true;
        for (int y = block.y; y < block.y + block.height; ++y) {
            for (int x = block.x; x < block.x + block.width; ++x) {
                if (occupied[Index(x, y)]) return true;
            }
        }
        return false;
    }
    /// Marks or clears the cells of the block that lie inside the grid.
    void Mark(const CellBlock& block, bool value) {
        for (int y = block.y; y < block.y + block.height; ++y) {
            for (int x = block.x; x < block.x + block.width; ++x) {
                if (Contains(x, y)) occupied[Index(x, y)] = value;
            }
        }
    }

private:
    static std::size_t Size(int columns, int rows) {
        return columns > 0 && rows > 0 ? static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) : 0;
    }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * columns + x; }

    int columns = 0;
    int rows = 0;
    std::vector<bool> occupied;
};

}  // namespace roam
