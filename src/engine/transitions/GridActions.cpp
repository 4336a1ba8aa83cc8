/*
 * Drives a grid's mesh from the progress of an action. Starting makes a fresh grid and hands it to
 * the node; each update then passes the fraction, mirrored when running backwards, to the
 * subclass's bend. Every bend computes the shape from the fraction alone, so frames may be skipped
 * or run in reverse.
 */
#include "engine/transitions/GridActions.h"

#include <random>

namespace vantor2d {

void GridAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* node = refCast<NodeGrid>(target);
    const RefPtr<Grid> grid = node ? makeGrid(node->getGridRect()) : nullptr;
    // The node holds the grid and the action only watches it, so update does nothing once the grid
    // is gone.
    grid_ = grid.get();
    if (node) node->setGrid(grid);
}

void GridAction::update(float fraction) {
    Grid* grid = getGrid();
    if (!grid) return;
    bend(*grid, backwards_ ? 1 - fraction : fraction);
    getTarget()->reportChange();
}

RefPtr<GridAction> GridAction::copy(bool backwards) const {
    RefPtr<GridAction> action = duplicate();
    action->backwards_ = backwards;
    return action;
}

// Works on a mesh of one cell. On an axis from 0 to 100, half way through, the near side is at
// 29.3 and the far side at 70.7, with depths of 25 and -25. At the end they have changed places.
template <float Vec3::*kAxis>
void Flip3D<kAxis>::turn(Grid& grid, float radians) const {
    auto& mesh = static_cast<VertexGrid&>(grid);
    const float first = mesh.getOriginalVertex(0, 0).*kAxis;
    const float last = mesh.getOriginalVertex(1, 1).*kAxis;
    const int nearSide = last > first ? 0 : 1;
    const float extent = nearSide == 0 ? last : first;
    const float shift = extent - extent * std::cos(radians / 2);
    const float depth = std::abs(std::floor(extent * std::sin(radians) * 0.25f));
    for (const int column : {0, 1}) {
        for (const int row : {0, 1}) {
            Vec3 vertex = mesh.getOriginalVertex(column, row);
            const bool near = (kAxis == &Vec3::x ? column : row) == nearSide;
            vertex.*kAxis = near ? shift : vertex.*kAxis - shift;
            vertex.z += near ? depth : -depth;
            mesh.setVertex(column, row, vertex);
        }
    }
}

// The body of turn is visible only here, so both axes are instantiated for code that includes just
// the header.
template class Flip3D<&Vec3::x>;
template class Flip3D<&Vec3::y>;

// The page wraps round a slanted cylinder that rolls across it, and lies flat again on top of that.
void PageTurn3D::bend(Grid& grid, float fraction) const {
    auto& mesh = static_cast<VertexGrid&>(grid);
    const Rect& page = grid.getArea();
    const Vec2 outwards = Vec2{4, -1}.normalized();
    const float radius = std::abs(page.size.width) / 16;
    // The fold starts at the bottom right corner, where nothing is lifted yet, and ends one radius
    // beyond the top left.
    const float start = outwards.dot({page.getMaxX(), page.getMinY()});
    const float end = outwards.dot({page.getMinX(), page.getMaxY()}) - radius;
    const float fold = start + (end - start) * fraction;

    for (int column = 0; column <= size_.columns; ++column) {
        for (int row = 0; row <= size_.rows; ++row) {
            const Vec3 flat = mesh.getOriginalVertex(column, row);
            const float lifted = std::max(outwards.dot({flat.x, flat.y}) - fold, 0.0f);
            const float angle = std::min(lifted / radius, kPi);
            // Up to half a turn the bracket is zero and the point follows the cylinder. Past that,
            // the excess runs back flat: with radius 10 and 41.4 lifted, the point lies 10 behind
            // the fold at height 20.
            const Vec2 shift = outwards * (radius * std::sin(angle) - (lifted - radius * angle) - lifted);
            mesh.setVertex(column, row, flat + Vec3{shift.x, shift.y, radius * (1 - std::cos(angle))},
                           1 - 0.4f * std::sin(angle) - 0.2f * angle / kPi);
        }
    }
}

void TileAction::bend(Grid& grid, float fraction) const {
    for (int column = 0; column < size_.columns; ++column) {
        for (int row = 0; row < size_.rows; ++row) {
            static_cast<TiledGrid&>(grid).setTile(column, row, poseOf(column, row, grid.getArea().size, fraction));
        }
    }
}

TiledGrid::Pose TileAction::poseOf(int column, int row, Size area, float fraction) const {
    // A tile shrinks while a wave passes it; `place` says how far along the wave's way it lies, from 0 to 1.
    const auto remaining = [fraction](float place) {
        constexpr float kWave = 0.3f;
        // Each place takes 0.3 of the time to shrink: place 0 from 0 to 0.3, place 1 from 0.7 to
        // 1.
        return std::clamp((place * (1 - kWave) + kWave - fraction) / kWave, 0.0f, 1.0f);
    };
    const float up = static_cast<float>(row) / size_.rows;
    const float diagonal = static_cast<float>(column + row) / (size_.columns + size_.rows);
    switch (pattern_) {
        case Pattern::SplitColumns: return {.shift = {0, (column % 2 ? 1 : -1) * area.height * fraction}};
        case Pattern::SplitRows: return {.shift = {(row % 2 ? 1 : -1) * area.width * fraction, 0}};
        case Pattern::FadeToTopRight: return {.scale = Size{1, 1} * remaining(diagonal)};
        case Pattern::FadeToBottomLeft: return {.scale = Size{1, 1} * remaining(1 - diagonal)};
        case Pattern::FadeUp: return {.scale = {1, remaining(up)}};
        case Pattern::FadeDown: return {.scale = {1, remaining(1 - up)}};
        case Pattern::TurnOff: break;
    }
    // Each tile has its own moment, the same in every frame. Squaring breaks up the generator's even steps.
    const uint32_t number = column * size_.rows + row + 1;
    // The seed depends only on the tile, so its draw repeats and a tile that is off stays off as
    // the fraction grows. The product may wrap, which is well defined for unsigned numbers.
    std::minstd_rand dice(number * number * 7919);
    dice.discard(2);
    return {.scale = Size{1, 1} * (std::uniform_real_distribution<float>()(dice) < fraction ? 0 : 1)};
}

}  // namespace vantor2d
