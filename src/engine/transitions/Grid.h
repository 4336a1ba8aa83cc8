#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/NodeGrid.h"

namespace vantor2d {

// Columns and rows, each held within 1 to 255.
struct GridSize {
    GridSize(Size size = {1, 1});

    int columns;
    int rows;
};

// Takes a picture of an area of a grid node's content, and shows it on a mesh that actions bend.
// Columns count from the left and rows from the bottom.
class Grid : public GridEffect {
public:
    // An empty area stands for the whole window.
    Grid(const Rect& area, GridSize size);

    const Rect& getArea() const { return area_; }
    void draw(Renderer& renderer, const Mat4& transform, const std::function<void(const Mat4&)>& drawContent) final;

protected:
    // The undistorted vertex at a point of the grid, which may lie between its lines.
    V3F_C4B_T2F getVertexAt(Vec2 point) const;
    virtual void drawMesh(Renderer& renderer, const Material& material, const Mat4& transform) const = 0;

    GridSize size_;

private:
    Rect area_;
    RefPtr<RenderTarget> picture_;
};

// A mesh in one piece.
class VertexGrid : public Grid {
public:
    VertexGrid(const Rect& area, GridSize size);

    Vec3 getOriginalVertex(int column, int row) const;
    // A brightness below 1 darkens the picture there.
    void setVertex(int column, int row, Vec3 position, float brightness = 1);

private:
    void drawMesh(Renderer& renderer, const Material& material, const Mat4& transform) const override;
    uint16_t indexOf(int column, int row) const { return static_cast<uint16_t>(column * (size_.rows + 1) + row); }

    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<uint16_t> indices_;
};

// A mesh of loose tiles.
class TiledGrid : public Grid {
public:
    struct Pose {
        Vec2 shift;
        Size scale{1, 1};  // about the tile's centre
        uint8_t opacity = 255;
    };

    TiledGrid(const Rect& area, GridSize size);

    void setTile(int column, int row, const Pose& pose);

private:
    void drawMesh(Renderer& renderer, const Material& material, const Mat4& transform) const override;

    std::vector<V3F_C4B_T2F_Quad> tiles_;
};

}  // namespace vantor2d
