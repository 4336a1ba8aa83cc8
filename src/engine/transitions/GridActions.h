#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/transitions/Grid.h"

namespace vantor2d {

// Gives a grid node a new grid and bends it. The grid keeps its last shape afterwards. On any other node the action
// only takes its time.
class GridAction : public ActionInterval {
public:
    RefPtr<FiniteTimeAction> clone() const final { return copy(backwards_); }
    RefPtr<FiniteTimeAction> reverse() const final { return copy(!backwards_); }

    void startWithTarget(Node* target) override;
    // Bends the grid, and reports the change to the node, whose picture then lies elsewhere.
    void update(float fraction) final;

protected:
    GridAction(float duration, GridSize size) : ActionInterval(duration), size_(size) {}

    virtual RefPtr<GridAction> duplicate() const = 0;
    virtual RefPtr<Grid> makeGrid(const Rect& area) const = 0;
    virtual void bend(Grid& grid, float fraction) const = 0;

    // Null unless the action runs on a grid node.
    Grid* getGrid() const { return getTarget() ? grid_.get() : nullptr; }

    GridSize size_;

private:
    RefPtr<GridAction> copy(bool backwards) const;

    WeakPtr<Grid> grid_;
    bool backwards_ = false;
};

class VertexGridAction : public GridAction {
protected:
    using GridAction::GridAction;

    RefPtr<Grid> makeGrid(const Rect& area) const final { return makeRef<VertexGrid>(area, size_); }
};

// Turns the picture over, from side to side or from bottom to top.
template <float Vec3::*kAxis>
class Flip3D : public VertexGridAction {
public:
    explicit Flip3D(float duration = 0) : VertexGridAction(duration, {}) {}

protected:
    void turn(Grid& grid, float radians) const;

private:
    RefPtr<GridAction> duplicate() const final { return makeRef<Flip3D>(getDuration()); }
    void bend(Grid& grid, float fraction) const override { turn(grid, kPi * fraction); }
};

using FlipX3D = Flip3D<&Vec3::x>;
using FlipY3D = Flip3D<&Vec3::y>;

// Peels the picture off to the left, from its bottom right corner.
class PageTurn3D : public VertexGridAction {
public:
    PageTurn3D(float duration, GridSize size) : VertexGridAction(duration, size) {}

private:
    RefPtr<GridAction> duplicate() const override { return makeRef<PageTurn3D>(getDuration(), size_); }
    void bend(Grid& grid, float fraction) const override;
};

// Takes the picture away tile by tile.
class TileAction : public GridAction {
public:
    enum class Pattern : uint8_t {
        TurnOff,
        SplitColumns,
        SplitRows,
        FadeToTopRight,
        FadeToBottomLeft,
        FadeUp,
        FadeDown,
    };

    TileAction(float duration, GridSize size, Pattern pattern) : GridAction(duration, size), pattern_(pattern) {}

private:
    RefPtr<GridAction> duplicate() const override { return makeRef<TileAction>(getDuration(), size_, pattern_); }
    RefPtr<Grid> makeGrid(const Rect& area) const override { return makeRef<TiledGrid>(area, size_); }
    void bend(Grid& grid, float fraction) const override;
    TiledGrid::Pose poseOf(int column, int row, Size area, float fraction) const;

    Pattern pattern_;
};

}  // namespace vantor2d
