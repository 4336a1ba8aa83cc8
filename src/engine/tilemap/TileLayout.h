#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace vantor2d {

// Where a map's cells lie. Columns count from the left and rows from the top, as in the editor. A map without bounds
// keeps the editor's numbers: its first cell may lie at any column and row.
struct TileLayout {
    // A staggered map is a hexagonal one whose side length is zero.
    enum class Orientation : uint8_t { Orthogonal, Isometric, StaggeredRows, StaggeredColumns };

    Orientation orientation = Orientation::Orthogonal;
    int columns = 0;
    int rows = 0;
    Size tileSize;
    float hexSide = 0;
    // Its tiles turn by sixths of a turn; a staggered map's do not.
    bool hexagonal = false;
    int firstColumn = 0;
    int firstRow = 0;
    bool evenIsShifted = false;
    // The order in which an orthogonal map's tiles overlap.
    bool drawsLeftwards = false;
    bool drawsUpwards = false;

    Size getSize() const;
    // The bottom left corner of the box around a cell. Fractions lie between cells.
    Vec2 getCellOrigin(float column, float row) const;
    // The distance from one column to the next, and from one row to the next.
    Vec2 getStep() const;

    // Visits, in drawing order, at least all cells whose origin lies in the area, and few others.
    template <class Visitor>
    void forEachCellIn(const Rect& area, Visitor visit) const;

private:
    struct Span {
        int first, last;
    };

    static Span spanOf(float from, float to, float step, int count);
    bool isShifted(int index) const { return (index % 2 == 0) == evenIsShifted; }
};

template <class Visitor>
void TileLayout::forEachCellIn(const Rect& area, Visitor visit) const {
    const Vec2 step = getStep();
    const float top = getSize().height - tileSize.height;
    const bool isometric = orientation == Orientation::Isometric;
    const int diagonals = columns + rows - 1;
    const Span across = spanOf(area.getMinX(), area.getMaxX(), step.x, isometric ? diagonals : columns);
    const Span down = spanOf(top - area.getMaxY(), top - area.getMinY(), step.y, isometric ? diagonals : rows);

    for (int y = down.first; y <= down.last; ++y) {
        if (isometric) {
            // On screen, y is column + row and x is column - row, counted from the leftmost cell.
            const int first = std::max({(across.first + y - rows + 1) / 2, y - rows + 1, 0});
            const int last = std::min({(across.last + y - rows + 1) / 2, y, columns - 1});
            for (int column = first; column <= last; ++column) visit(firstColumn + column, firstRow + y - column);
        } else if (orientation == Orientation::StaggeredColumns) {
            for (const bool lower : {false, true}) {
                const int start = across.first + (isShifted(firstColumn + across.first) != lower);
                for (int x = start; x <= across.last; x += 2) visit(firstColumn + x, firstRow + y);
            }
        } else {
            const int row = drawsUpwards ? down.first + down.last - y : y;
            for (int x = across.first; x <= across.last; ++x) {
                visit(firstColumn + (drawsLeftwards ? across.first + across.last - x : x), firstRow + row);
            }
        }
    }
}

}  // namespace vantor2d
