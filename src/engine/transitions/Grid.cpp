/*
 * Renders a node's content into a picture and then draws that picture on a mesh. The base class
 * owns the picture and the order of the two passes; the subclasses hold the vertices and supply
 * drawMesh. Positions are bent from outside through setVertex or setTile, while texture
 * coordinates stay as they were, which is what distorts the picture.
 */
#include "engine/transitions/Grid.h"

#include "engine/render/RenderScopes.h"
#include "engine/scene/Director.h"

namespace vantor2d {
namespace {

constexpr int kMaxPictureSide = 4096;

// The director's view, narrowed to an area of the window.
Mat4 viewOf(const Rect& area, Size window) {
    // For the left half of a window 800 wide, the scale is 2 and the shift (800 - 400) / 400 = 1,
    // so clip positions -1 to 0 spread over -1 to 1.
    Mat4 crop = translation({(window.width - 2 * area.getMidX()) / area.size.width,
                             (window.height - 2 * area.getMidY()) / area.size.height, 0});
    crop[0].x = window.width / area.size.width;
    crop[1].y = window.height / area.size.height;
    return crop * Director::getInstance().getViewProjection();
}

}  // namespace

// The limit of 255 matters to VertexGrid: 256 by 256 vertices have indices up to 65535, the most a
// uint16_t holds.
GridSize::GridSize(Size size)
    : columns(std::max<int>(saturate<uint8_t>(size.width), 1)),
      rows(std::max<int>(saturate<uint8_t>(size.height), 1)) {}

Grid::Grid(const Rect& area, GridSize size)
    : size_(size), area_(area.size == Size{} ? Rect{{}, Director::getInstance().getWinSize()} : area) {}

V3F_C4B_T2F Grid::getVertexAt(Vec2 point) const {
    const Tex2F share{point.x / size_.columns, point.y / size_.rows};
    return {{area_.origin.x + share.u * area_.size.width, area_.origin.y + share.v * area_.size.height},
            {255, 255, 255, 255},
            share};
}

void Grid::draw(Renderer& renderer, const Mat4& transform, const std::function<void(const Mat4&)>& drawContent) {
    const Size window = Director::getInstance().getWinSize();
    // The picture is made at the first draw and keeps its size for the life of the grid.
    if (!picture_) {
        // As sharp as the screen.
        const auto pixels = [](float length, float whole, int wholePixels) {
            const int limit = std::min(kMaxPictureSide, Texture2D::getMaxSize());
            return std::clamp(saturate<int>(std::round(std::abs(length) / whole * wholePixels)), 1, std::max(limit, 1));
        };
        const PixelRect viewport = renderer.getViewport();
        picture_ = makeRef<RenderTarget>(pixels(area_.size.width, window.width, viewport.width),
                                         pixels(area_.size.height, window.height, viewport.height));
    }
    {
        // Both scopes must close before drawMesh, so that the mesh goes to the outer target and
        // not into the picture it reads.
        const TargetScope target(renderer, *picture_);
        const ViewScope view(renderer, viewOf(area_, window));
        renderer.clear({});
        drawContent(kIdentity);
    }
    drawMesh(renderer, {picture_->getTexture(), kBlendPremultiplied}, transform);
}

// Columns are drawn from left to right, so that a page that curls over from the right lies on top.
VertexGrid::VertexGrid(const Rect& area, GridSize size) : Grid(area, size) {
    for (int x = 0; x <= size.columns; ++x) {
        for (int y = 0; y <= size.rows; ++y) {
            // Vertices are added column by column, the order that indexOf computes.
            vertices_.push_back(getVertexAt({static_cast<float>(x), static_cast<float>(y)}));
            if (x == size.columns || y == size.rows) continue;
            indices_.insert(indices_.end(), {indexOf(x, y), indexOf(x + 1, y), indexOf(x, y + 1), indexOf(x, y + 1),
                                             indexOf(x + 1, y), indexOf(x + 1, y + 1)});
        }
    }
}

// Computed afresh and not read from the mesh, so that repeated bending starts from the flat shape
// and does not add up.
Vec3 VertexGrid::getOriginalVertex(int column, int row) const {
    return getVertexAt({static_cast<float>(column), static_cast<float>(row)}).vertices;
}

void VertexGrid::setVertex(int column, int row, Vec3 position, float brightness) {
    V3F_C4B_T2F& vertex = vertices_.at(indexOf(column, row));
    const auto grey = saturate<uint8_t>(255 * brightness);
    vertex.vertices = position;
    vertex.colors = {grey, grey, grey, 255};
}

void VertexGrid::drawMesh(Renderer& renderer, const Material& material, const Mat4& transform) const {
    renderer.drawTriangles(material, vertices_, indices_, transform);
}

TiledGrid::TiledGrid(const Rect& area, GridSize size) : Grid(area, size), tiles_(size.columns * size.rows) {
    for (int x = 0; x < size.columns; ++x) {
        for (int y = 0; y < size.rows; ++y) setTile(x, y, {});
    }
}

// The scale applies to the corner's position only, so the whole piece of picture shrinks with the
// tile. At scale 0.5, column 2 spans 2.25 to 2.75 but still shows 2 to 3. The shift is in the
// area's units, not in tiles.
void TiledGrid::setTile(int column, int row, const Pose& pose) {
    const Vec2 centre{column + 0.5f, row + 0.5f};
    const auto corner = [&](float x, float y) {
        const Vec2 scaled{x * pose.scale.width, y * pose.scale.height};
        return V3F_C4B_T2F{getVertexAt(centre + scaled).vertices + Vec3{pose.shift.x, pose.shift.y},
                           toVertexColor({255, 255, 255}, pose.opacity, true),
                           getVertexAt(centre + Vec2{x, y}).texCoords};
    };
    tiles_.at(column * size_.rows + row) = {corner(-0.5f, 0.5f), corner(-0.5f, -0.5f), corner(0.5f, 0.5f),
                                            corner(0.5f, -0.5f)};
}

void TiledGrid::drawMesh(Renderer& renderer, const Material& material, const Mat4& transform) const {
    renderer.drawQuads(material, tiles_, transform);
}

}  // namespace vantor2d
