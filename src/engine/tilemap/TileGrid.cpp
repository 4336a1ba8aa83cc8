/*
 * Resolves the cells of one layer to pictures in its tilesets and draws those in view. After
 * assign has filled the grid, loadTextures must run before anything shows, because a tileset's
 * count stays zero until then and describe finds no tile in it. Both draw and liftTile go through
 * describe, so a tile and the sprite that replaces it share one picture and place. An entry in
 * sprites_ marks a cell as lifted for good: draw skips it, while cells_ keeps the original value.
 */
#include "engine/tilemap/TileGrid.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/render/Renderer.h"
#include "engine/sprites/TextureCache.h"

namespace vantor2d {
namespace {

// Keeps a scaled tile's edge from sampling its neighbour in the picture.
constexpr float kInset = 1.0f / 64;

// The picture with its pixels of the key colour transparent, cached under its name and the colour.
Texture2D* addKeyedImage(const std::string& name, Color3B key) {
    // Eight characters hold the hash sign, six hex digits and the terminating zero.
    std::array<char, 8> colour{};
    std::snprintf(colour.data(), colour.size(), "#%02x%02x%02x", key.r, key.g, key.b);
    const std::string keyedName = name + colour.data();
    TextureCache& cache = TextureCache::getInstance();
    if (Texture2D* cached = cache.getTextureForKey(keyedName)) return cached;

    const Bitmap picture = loadBitmap(name);
    if (picture.pixels.empty()) return nullptr;
    Bitmap keyed = Bitmap::allocate(picture.width, picture.height, true);
    keyed.premultiplied = true;
    const uint8_t* from = picture.pixels.data();
    // The target advances by four bytes a pixel, the source by three or four, depending on its
    // channels.
    for (uint8_t *to = keyed.pixels.data(), *end = to + keyed.pixels.size(); to != end;
         to += 4, from += picture.getChannels()) {
        // Only a fully opaque pixel can match the key. A match is skipped without writing, so its
        // transparency rests on the zeroed pixels of the new bitmap.
        const bool opaque = !picture.hasAlpha || from[3] == 255;
        if (opaque && Color3B{from[0], from[1], from[2]} == key) continue;
        std::copy_n(from, 3, to);
        to[3] = picture.hasAlpha ? from[3] : 255;
    }
    return cache.addImage(makeRef<Image>(std::move(keyed)).get(), keyedName);
}

// Clockwise, in degrees.
float hexagonalTurnOf(uint32_t cell) {
    // The two flags add up, so a cell with both turns by 180 degrees.
    return (cell & kTileFlippedDiagonally ? 60.0f : 0.0f) + (cell & kTileTurnedByAThird ? 120.0f : 0.0f);
}

// The angle is negated because y points up here, where a positive angle would turn anticlockwise.
// At 60 degrees, a corner 10 to the right of the centre moves to 5 right and 8.66 below it.
void turnAbout(V3F_C4B_T2F_Quad& quad, Vec2 centre, float degrees) {
    const float radians = -degrees * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    for (V3F_C4B_T2F* corner : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        const Vec2 from{corner->vertices.x - centre.x, corner->vertices.y - centre.y};
        corner->vertices.x = centre.x + from.x * cosine - from.y * sine;
        corner->vertices.y = centre.y + from.x * sine + from.y * cosine;
    }
}

// Covers a rectangle turned by any angle about its centre.
Rect aroundTurns(const Rect& place) {
    // Half the diagonal is the farthest any corner gets from the centre. A place of 6 by 8 gives a
    // reach of 5 and so a square of 10 by 10.
    const float reach = std::hypot(place.size.width, place.size.height) / 2;
    return {{place.getMidX() - reach, place.getMidY() - reach}, {2 * reach, 2 * reach}};
}

V3F_C4B_T2F_Quad makeTileQuad(const Rect& place, const Rect& source, Size texture, uint32_t cell, bool hexagonal,
                              Color4B color) {
    // Texture coordinates are shares of the whole picture, so the inset is taken in pixels first
    // and divided afterwards.
    const Rect region{
        {(source.origin.x + kInset) / texture.width, (source.origin.y + kInset) / texture.height},
        {(source.size.width - 2 * kInset) / texture.width, (source.size.height - 2 * kInset) / texture.height}};
    V3F_C4B_T2F_Quad quad = makeQuad(place, region, color);
    // The diagonal swap must come before the other two. With the diagonal and across flags set,
    // the picture's top left corner ends up at the top right, a clockwise quarter turn; in the
    // other order it would turn anticlockwise.
    if (!hexagonal && (cell & kTileFlippedDiagonally)) std::swap(quad.tr.texCoords, quad.bl.texCoords);
    if (cell & kTileFlippedAcross) {
        std::swap(quad.tl.texCoords, quad.tr.texCoords);
        std::swap(quad.bl.texCoords, quad.br.texCoords);
    }
    if (cell & kTileFlippedDown) {
        std::swap(quad.tl.texCoords, quad.bl.texCoords);
        std::swap(quad.tr.texCoords, quad.br.texCoords);
    }
    // A hexagonal tile is flipped first and turned afterwards. Here the corners move instead of
    // the texture coordinates, since a sixth of a turn does not map the rectangle onto itself.
    if (hexagonal && hexagonalTurnOf(cell) != 0) {
        turnAbout(quad, {place.getMidX(), place.getMidY()}, hexagonalTurnOf(cell));
    }
    return quad;
}

}  // namespace

// Cells run row by row from the top, with as many per row as the layout has columns. The tilesets
// must come in ascending order of firstGID, which findTileset relies on for its binary search.
void TileGrid::assign(const TMXMapInfo& map, std::vector<uint32_t> cells) {
    mapName_ = map.name;
    layout_ = map.layout;
    cells_ = std::move(cells);
    for (const TMXTilesetInfo& tileset : map.tilesets) tilesets_.push_back({tileset});
}

void TileGrid::loadTextures(const std::string& layerName) {
    // Marking first means that a picture no cell refers to is never loaded.
    std::vector<bool> used(tilesets_.size());
    for (const uint32_t cell : cells_) {
        if (const auto index = findTileset(cell & kTileGIDMask)) used[*index] = true;
    }
    for (size_t index = 0; index < tilesets_.size(); ++index) {
        Tileset& tileset = tilesets_[index];
        if (!used[index]) {
            tileset.texture = nullptr;
        } else if (tileset.transparentColor) {
            tileset.texture = addKeyedImage(tileset.image, *tileset.transparentColor);
        } else {
            tileset.texture = TextureCache::getInstance().addImage(tileset.image);
        }
        // A count of zero is what tells describe and getFirstTexture to pass over a tileset, so it
        // is reset before the early exit below.
        tileset.count = 0;
        if (used[index] && !tileset.texture) {
            log("The layer %s of the tile map %s shows no tiles of %s, which does not load", layerName.c_str(),
                mapName_.c_str(), tileset.image.c_str());
        }
        if (!tileset.texture) continue;

        tileset.texture->setAliasTexParameters();
        const int wide = tileset.texture->getPixelsWide();
        const int high = tileset.texture->getPixelsHigh();
        // A tile size of zero makes the whole picture one tile. The lower bound of 1 keeps the
        // division in fitting from dividing by zero.
        const int tileWide = tileset.tileWidth ? tileset.tileWidth : std::max(wide, 1);
        const int tileHigh = tileset.tileHeight ? tileset.tileHeight : std::max(high, 1);
        // The last tile needs no spacing after it, so one spacing is added before dividing. With a
        // picture of 100, margin 2, spacing 2 and tiles of 32, (100 - 2 + 2) / 34 gives 2; a third
        // tile would end at 102.
        const auto fitting = [&](int picture, int tile) {
            return static_cast<uint32_t>(std::max(picture - tileset.margin + tileset.spacing, 0) /
                                         (tile + tileset.spacing));
        };
        tileset.size = {static_cast<float>(tileWide), static_cast<float>(tileHigh)};
        tileset.columns = fitting(wide, tileWide);
        tileset.count = tileset.columns * fitting(high, tileHigh);
        // The larger side is used because a quarter turn swaps width and height. A tile of 32 by
        // 64 with an offset of (3, 4) reaches 64 + 5 = 69.
        reach_ = std::max(reach_, std::max(tileset.size.width, tileset.size.height) + tileset.offset.length());
    }
}

Texture2D* TileGrid::getFirstTexture() const {
    const auto found = std::ranges::find_if(tilesets_, [](const Tileset& tileset) { return tileset.count > 0; });
    return found == tilesets_.end() ? nullptr : found->texture.get();
}

// The range is tested before the casts, and in a negated form that also turns away NaN. Fractions
// are cut off: (2.7, 1.2) in a layout of 10 columns that starts at zero gives index 12.
std::optional<size_t> TileGrid::indexOf(Vec2 coordinates) const {
    const float column = coordinates.x - static_cast<float>(layout_.firstColumn);
    const float row = coordinates.y - static_cast<float>(layout_.firstRow);
    if (!(column >= 0 && column < layout_.columns && row >= 0 && row < layout_.rows)) return std::nullopt;
    return static_cast<size_t>(row) * layout_.columns + static_cast<size_t>(column);
}

// Finds the first tileset that starts after the GID and steps back by one. With first GIDs of 1
// and 65, GID 64 falls in the first and 65 in the second. The upper end of the last range is not
// checked here; describe does that against the count.
std::optional<size_t> TileGrid::findTileset(uint32_t gid) const {
    const auto after = std::ranges::upper_bound(tilesets_, gid, {}, &Tileset::firstGID);
    if (gid == 0 || after == tilesets_.begin()) return std::nullopt;
    return after - tilesets_.begin() - 1;
}

// The key stays after the sprite is gone, so this must not look at the weak pointer. The test for
// an empty map spares draw a lookup per cell while nothing is lifted.
bool TileGrid::isLifted(size_t index) const {
    return !sprites_.empty() && sprites_.contains(index);
}

std::optional<TileGrid::Tile> TileGrid::describe(uint32_t cell, int column, int row) const {
    const auto index = findTileset(cell & kTileGIDMask);
    if (!index) return std::nullopt;
    const Tileset& tileset = tilesets_[*index];
    const uint32_t number = (cell & kTileGIDMask) - tileset.firstGID;
    // This also protects the divisions below: a number under the count implies that there is at
    // least one column.
    if (number >= tileset.count) return std::nullopt;

    const auto [width, height] = tileset.size;
    // With margin 1, spacing 2 and tiles 16 wide in 5 columns, number 13 lies in column 3 and
    // starts at 1 + 3 * 18 = 55.
    const auto start = [&](uint32_t place, float length) {
        return tileset.margin + place * (length + tileset.spacing);
    };
    // The result refers to an element of tilesets_ and must not outlive a change to that vector. A
    // diagonal flip outside hexagonal maps lays the tile on its side, hence the swapped size.
    return Tile{tileset,
                {{start(number % tileset.columns, width), start(number / tileset.columns, height)}, tileset.size},
                {layout_.getCellOrigin(static_cast<float>(column), static_cast<float>(row)) + tileset.offset,
                 cell & kTileFlippedDiagonally && !layout_.hexagonal ? Size{height, width} : tileset.size}};
}

// A lifted cell still reports its GID while its sprite is a child of the layer, and 0 before it is
// added or after it leaves.
uint32_t TileGrid::getGID(const Node& layer, Vec2 coordinates) const {
    const auto index = indexOf(coordinates);
    if (!index || (isLifted(*index) && !findSprite(layer, coordinates))) return 0;
    return cells_[*index] & kTileGIDMask;
}

// The parent is compared because a sprite may live on elsewhere after it has left this layer.
Sprite* TileGrid::findSprite(const Node& layer, Vec2 coordinates) const {
    const auto index = indexOf(coordinates);
    const auto found = index ? sprites_.find(*index) : sprites_.end();
    Sprite* sprite = found == sprites_.end() ? nullptr : found->second.get();
    return sprite && sprite->getParent() == &layer ? sprite : nullptr;
}

// Gives null for coordinates outside the layer, an empty cell or one lifted before. The grid keeps
// only a weak pointer, so the caller's reference is what keeps the sprite alive.
RefPtr<Sprite> TileGrid::liftTile(Vec2 coordinates) {
    const auto index = indexOf(coordinates);
    if (!index || isLifted(*index)) return nullptr;
    const uint32_t cell = cells_[*index];
    // The cell's own column and row: truncating a fraction would step right of a negative one.
    const auto columns = static_cast<size_t>(layout_.columns);
    const int column = layout_.firstColumn + static_cast<int>(*index % columns);
    const int row = layout_.firstRow + static_cast<int>(*index / columns);
    const auto tile = describe(cell, column, row);
    if (!tile) return nullptr;

    auto sprite = makeRef<Sprite>();
    sprite->setPicture(tile->tileset.texture.get(), FrameGeometry::plain(tile->source));
    const bool across = cell & kTileFlippedAcross;
    const bool down = cell & kTileFlippedDown;
    const bool turned = !layout_.hexagonal && (cell & kTileFlippedDiagonally);
    const float hexagonalTurn = layout_.hexagonal ? hexagonalTurnOf(cell) : 0;
    // The sprite flips before it turns, whereas makeTileQuad swaps the diagonal first, so the
    // flags trade places. Diagonal with across becomes a plain turn of 90 degrees; diagonal alone
    // becomes a vertical flip and then that turn.
    sprite->setFlippedX(turned ? down : across);
    sprite->setFlippedY(turned ? !across : down);
    if (hexagonalTurn != 0) {
        sprite->setRotation(hexagonalTurn);
        sprite->setAnchorPoint({0.5f, 0.5f});
        // The centre stays put, as it does in turnAbout, so lifting does not move the tile.
        sprite->setPosition({tile->place.getMidX(), tile->place.getMidY()});
    } else {
        sprite->setRotation(turned ? 90 : 0);
        // The anchor is whichever corner ends up at the cell's origin.
        sprite->setAnchorPoint({turned ? 1.0f : 0.0f, 0});
        sprite->setPosition(tile->place.origin);
    }
    sprites_[*index] = sprite.get();
    return sprite;
}

void TileGrid::draw(const Node& layer, Renderer& renderer, const Mat4& transform) const {
    if (cells_.empty()) return;
    const Rect view = renderer.getVisibleRect(transform).value_or(Rect{{}, layout_.getSize()});
    // Cells are picked by their origin, so the area grows by the reach to include tiles that start
    // outside the view and extend into it.
    const Rect area{view.origin - Vec2{reach_, reach_}, {view.size.width + 2 * reach_, view.size.height + 2 * reach_}};
    layout_.forEachCellIn(area, [&](int column, int row) {
        const size_t index =
            static_cast<size_t>(row - layout_.firstRow) * layout_.columns + (column - layout_.firstColumn);
        const uint32_t cell = cells_[index];
        const auto tile = cell == 0 || isLifted(index) ? std::nullopt : describe(cell, column, row);
        // The widened area lets in tiles that stay out of sight, so each is tested again by its
        // real box.
        if (!tile || !view.intersectsRect(layout_.hexagonal ? aroundTurns(tile->place) : tile->place)) return;

        Texture2D* texture = tile->tileset.texture.get();
        const bool premultiplied = texture->hasPremultipliedAlpha();
        const Color4B color = toVertexColor(layer.getDisplayedColor(), layer.getDisplayedOpacity(), premultiplied);
        const Size pixels{static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())};
        // The blend mode must agree with the way the vertex colour was computed, so both follow
        // the texture's own flag.
        renderer.drawQuad({texture, premultiplied ? kBlendPremultiplied : kBlendStraightAlpha},
                          makeTileQuad(tile->place, tile->source, pixels, cell, layout_.hexagonal, color), transform);
    });
}

}  // namespace vantor2d
