#include "engine/tilemap/TileGrid.h"

#include "engine/render/Renderer.h"
#include "engine/sprites/TextureCache.h"

namespace vantor2d {
namespace {

// The one bit of a cell that neither its GID nor its flips use.
constexpr uint32_t kLifted = 1u << 28;

// Keeps a scaled tile's edge from sampling its neighbour in the picture.
constexpr float kInset = 1.0f / 64;

V3F_C4B_T2F_Quad makeTileQuad(const Rect& place, const Rect& source, Size texture, uint32_t cell, Color4B color) {
    const Rect region{
        {(source.origin.x + kInset) / texture.width, (source.origin.y + kInset) / texture.height},
        {(source.size.width - 2 * kInset) / texture.width, (source.size.height - 2 * kInset) / texture.height}};
    V3F_C4B_T2F_Quad quad = makeQuad(place, region, color);
    if (cell & kTileFlippedDiagonally) std::swap(quad.tr.texCoords, quad.bl.texCoords);
    if (cell & kTileFlippedAcross) {
        std::swap(quad.tl.texCoords, quad.tr.texCoords);
        std::swap(quad.bl.texCoords, quad.br.texCoords);
    }
    if (cell & kTileFlippedDown) {
        std::swap(quad.tl.texCoords, quad.bl.texCoords);
        std::swap(quad.tr.texCoords, quad.br.texCoords);
    }
    return quad;
}

}  // namespace

void TileGrid::assign(const TMXMapInfo& map, std::vector<uint32_t> cells) {
    layout_ = map.layout;
    cells_ = std::move(cells);
    for (uint32_t& cell : cells_) cell &= ~kLifted;
    for (const TMXTilesetInfo& tileset : map.tilesets) tilesets_.push_back({tileset});
}

void TileGrid::loadTextures() {
    std::vector<bool> used(tilesets_.size());
    for (const uint32_t cell : cells_) {
        if (const auto index = findTileset(cell & kTileGIDMask)) used[*index] = true;
    }
    for (size_t index = 0; index < tilesets_.size(); ++index) {
        Tileset& tileset = tilesets_[index];
        tileset.texture = used[index] ? TextureCache::getInstance().addImage(tileset.image) : nullptr;
        tileset.count = 0;
        if (!tileset.texture) continue;

        tileset.texture->setAliasTexParameters();
        const int wide = tileset.texture->getPixelsWide();
        const int high = tileset.texture->getPixelsHigh();
        const int tileWide = tileset.tileWidth ? tileset.tileWidth : std::max(wide, 1);
        const int tileHigh = tileset.tileHeight ? tileset.tileHeight : std::max(high, 1);
        const auto fitting = [&](int picture, int tile) {
            return static_cast<uint32_t>(std::max(picture - tileset.margin + tileset.spacing, 0) /
                                         (tile + tileset.spacing));
        };
        tileset.size = {static_cast<float>(tileWide), static_cast<float>(tileHigh)};
        tileset.columns = fitting(wide, tileWide);
        tileset.count = tileset.columns * fitting(high, tileHigh);
        reach_ = std::max(reach_, std::max(tileset.size.width, tileset.size.height) + tileset.offset.length());
    }
}

Texture2D* TileGrid::getFirstTexture() const {
    const auto found = std::ranges::find_if(tilesets_, [](const Tileset& tileset) { return tileset.count > 0; });
    return found == tilesets_.end() ? nullptr : found->texture.get();
}

std::optional<size_t> TileGrid::indexOf(Vec2 coordinates) const {
    const auto [column, row] = coordinates;
    if (!(column >= 0 && column < layout_.columns && row >= 0 && row < layout_.rows)) return std::nullopt;
    return static_cast<size_t>(row) * layout_.columns + static_cast<size_t>(column);
}

std::optional<size_t> TileGrid::findTileset(uint32_t gid) const {
    const auto after = std::ranges::upper_bound(tilesets_, gid, {}, &Tileset::firstGID);
    if (gid == 0 || after == tilesets_.begin()) return std::nullopt;
    return after - tilesets_.begin() - 1;
}

std::optional<TileGrid::Tile> TileGrid::describe(uint32_t cell, int column, int row) const {
    const auto index = cell & kLifted ? std::nullopt : findTileset(cell & kTileGIDMask);
    if (!index) return std::nullopt;
    const Tileset& tileset = tilesets_[*index];
    const uint32_t number = (cell & kTileGIDMask) - tileset.firstGID;
    if (number >= tileset.count) return std::nullopt;

    const auto [width, height] = tileset.size;
    const auto start = [&](uint32_t place, float length) {
        return tileset.margin + place * (length + tileset.spacing);
    };
    return Tile{tileset,
                {{start(number % tileset.columns, width), start(number / tileset.columns, height)}, tileset.size},
                {layout_.getCellOrigin(static_cast<float>(column), static_cast<float>(row)) + tileset.offset,
                 cell & kTileFlippedDiagonally ? Size{height, width} : tileset.size}};
}

uint32_t TileGrid::getGID(const Node& layer, Vec2 coordinates) const {
    const auto index = indexOf(coordinates);
    if (!index || ((cells_[*index] & kLifted) && !findSprite(layer, coordinates))) return 0;
    return cells_[*index] & kTileGIDMask;
}

Sprite* TileGrid::findSprite(const Node& layer, Vec2 coordinates) const {
    const auto index = indexOf(coordinates);
    const auto found = index ? sprites_.find(*index) : sprites_.end();
    Sprite* sprite = found == sprites_.end() ? nullptr : found->second.get();
    return sprite && sprite->getParent() == &layer ? sprite : nullptr;
}

RefPtr<Sprite> TileGrid::liftTile(Vec2 coordinates) {
    const auto index = indexOf(coordinates);
    if (!index) return nullptr;
    uint32_t& cell = cells_[*index];
    const auto tile = describe(cell, static_cast<int>(coordinates.x), static_cast<int>(coordinates.y));
    if (!tile) return nullptr;

    auto sprite = makeRef<Sprite>();
    sprite->setPicture(tile->tileset.texture.get(), FrameGeometry::plain(tile->source));
    const bool across = cell & kTileFlippedAcross;
    const bool down = cell & kTileFlippedDown;
    const bool turned = cell & kTileFlippedDiagonally;
    sprite->setFlippedX(turned ? down : across);
    sprite->setFlippedY(turned ? !across : down);
    sprite->setRotation(turned ? 90 : 0);
    // The anchor is whichever corner ends up at the cell's origin.
    sprite->setAnchorPoint({turned ? 1.0f : 0.0f, 0});
    sprite->setPosition(tile->place.origin);

    sprites_[*index] = sprite.get();
    cell |= kLifted;
    return sprite;
}

void TileGrid::draw(const Node& layer, Renderer& renderer, const Mat4& transform) const {
    if (cells_.empty()) return;
    const Rect view = renderer.getVisibleRect(transform).value_or(Rect{{}, layout_.getSize()});
    const Rect area{view.origin - Vec2{reach_, reach_}, {view.size.width + 2 * reach_, view.size.height + 2 * reach_}};
    layout_.forEachCellIn(area, [&](int column, int row) {
        const uint32_t cell = cells_[static_cast<size_t>(row) * layout_.columns + column];
        const auto tile = describe(cell, column, row);
        if (!tile || !view.intersectsRect(tile->place)) return;

        Texture2D* texture = tile->tileset.texture.get();
        const bool premultiplied = texture->hasPremultipliedAlpha();
        const Color4B color = toVertexColor(layer.getDisplayedColor(), layer.getDisplayedOpacity(), premultiplied);
        const Size pixels{static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())};
        renderer.drawQuad({texture, premultiplied ? kBlendPremultiplied : kBlendStraightAlpha},
                          makeTileQuad(tile->place, tile->source, pixels, cell, color), transform);
    });
}

}  // namespace vantor2d
