/*
 * Converts between cell numbers and positions in a layer whose y axis points up while rows count
 * down. Sizes, origins and spans all build on getStep, so they must stay in agreement with it.
 */
#include "engine/tilemap/TileLayout.h"

namespace vantor2d {

Vec2 TileLayout::getStep() const {
    const auto [width, height] = tileSize;
    switch (orientation) {
        case Orientation::Isometric: return {width / 2, height / 2};
        case Orientation::StaggeredRows: return {width, (height + hexSide) / 2};
        case Orientation::StaggeredColumns: return {(width + hexSide) / 2, height};
        case Orientation::Orthogonal: break;
    }
    return {width, height};
}

Size TileLayout::getSize() const {
    if (columns == 0) return {};
    const Vec2 step = getStep();
    if (orientation == Orientation::Isometric) return Size{step.x, step.y} * static_cast<float>(columns + rows);
    Size size{step.x * (columns - 1) + tileSize.width, step.y * (rows - 1) + tileSize.height};
    if (orientation == Orientation::StaggeredRows) size.width += step.x / 2;
    if (orientation == Orientation::StaggeredColumns) size.height += step.y / 2;
    return size;
}

Vec2 TileLayout::getCellOrigin(float column, float row) const {
    Vec2 steps{column - static_cast<float>(firstColumn), row - static_cast<float>(firstRow)};
    // Adding rows - 1 puts the leftmost cell, first column of the last row, at zero.
    if (orientation == Orientation::Isometric) steps = {steps.x - steps.y + rows - 1, steps.x + steps.y};
    if (orientation == Orientation::StaggeredRows && isShifted(saturate<int>(row))) steps.x += 0.5f;
    if (orientation == Orientation::StaggeredColumns && isShifted(saturate<int>(column))) steps.y += 0.5f;
    const Vec2 step = getStep();
    return {steps.x * step.x, getSize().height - tileSize.height - steps.y * step.y};
}

// It starts a step early, for the cells that are shifted by half of one.
TileLayout::Span TileLayout::spanOf(float from, float to, float step, int count) {
    // An area off the map yields a last below the first, so loops run zero times. From 70 to 130
    // with step 32 and 10 cells gives 1 to 4.
    return {std::clamp(saturate<int>(from / step - 1), 0, count), std::clamp(saturate<int>(to / step), -1, count - 1)};
}

}  // namespace vantor2d
