#pragma once

#include <optional>
#include <unordered_map>

#include "engine/sprites/Sprite.h"
#include "engine/tilemap/TMXMapInfo.h"

namespace vantor2d {

// The tiles of one layer, which owns it. Coordinates are columns and rows; those outside the layer hold no tile.
class TileGrid {
public:
    void assign(const TMXMapInfo& map, std::vector<uint32_t> cells);
    // Loads the pictures of the tilesets that the cells use. One that does not load is logged with the map and layer.
    void loadTextures(const std::string& layerName);
    // That of the first tileset in use.
    Texture2D* getFirstTexture() const;

    const TileLayout& getLayout() const { return layout_; }
    // Without its flip flags.
    uint32_t getGID(const Node& layer, Vec2 coordinates) const;

    // The sprite that stands in for a tile. It is made on first use, for the layer to add as a child, and the grid no
    // longer draws that cell. Once the sprite leaves the layer the cell is empty.
    Sprite* findSprite(const Node& layer, Vec2 coordinates) const;
    RefPtr<Sprite> liftTile(Vec2 coordinates);

    // Draws the tiles that are in view, in the layer's colour.
    void draw(const Node& layer, Renderer& renderer, const Mat4& transform) const;

private:
    struct Tileset : TMXTilesetInfo {
        RefPtr<Texture2D> texture;
        Size size;
        uint32_t columns = 0;
        uint32_t count = 0;
    };

    struct Tile {
        const Tileset& tileset;
        Rect source;  // in the texture's pixels
        Rect place;   // in the layer
    };

    std::optional<size_t> indexOf(Vec2 coordinates) const;
    // Its tile has been lifted into a sprite, whether the layer still holds that or not.
    bool isLifted(size_t index) const;
    // The index of the tileset whose range a GID falls in.
    std::optional<size_t> findTileset(uint32_t gid) const;
    std::optional<Tile> describe(uint32_t cell, int column, int row) const;

    std::string mapName_;
    TileLayout layout_;
    std::vector<uint32_t> cells_;
    std::vector<Tileset> tilesets_;
    // How far a tile can reach from its cell's origin.
    float reach_ = 0;
    std::unordered_map<size_t, WeakPtr<Sprite>> sprites_;
};

}  // namespace vantor2d
