#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"
#include "engine/base/Vertex.h"
#include "engine/tilemap/TileLayout.h"

namespace vantor2d {

// A cell holds a tile's GID below its flip flags. On most maps the diagonal flip applies first, and the fourth flag
// means nothing. On a hexagonal map the tile is flipped first, and then the diagonal flag turns it a sixth of a turn
// clockwise and the fourth a third.
inline constexpr uint32_t kTileFlippedAcross = 1u << 31;
inline constexpr uint32_t kTileFlippedDown = 1u << 30;
inline constexpr uint32_t kTileFlippedDiagonally = 1u << 29;
inline constexpr uint32_t kTileTurnedByAThird = 1u << 28;
inline constexpr uint32_t kTileGIDMask = (1u << 28) - 1;

// One picture cut into tiles. A tileset of separate pictures becomes one of these for each.
struct TMXTilesetInfo {
    uint32_t firstGID = 0;
    std::string image;
    int tileWidth = 0;  // Zero when the tile is the whole picture.
    int tileHeight = 0;
    int margin = 0;
    int spacing = 0;
    Vec2 offset;
    // The picture's pixels of this colour are transparent.
    std::optional<Color3B> transparentColor;
};

struct TMXLayerInfo {
    std::string name;
    float opacity = 1;
    bool visible = true;
    Vec2 offset;
    std::vector<uint32_t> cells;  // Row by row, as many as the layout has.
};

struct TMXObjectGroupInfo {
    std::string name;
    Vec2 offset;
    ValueMap properties;
    ValueVector objects;
};

// What a TMX document says, in the engine's coordinates.
struct TMXMapInfo {
    // External tilesets and pictures are looked for in the folder. Throws std::runtime_error, which says what is wrong.
    static TMXMapInfo parse(std::string_view xml, const std::string& folder);

    std::string name;  // of the map, for the log; parse leaves it to the caller
    TileLayout layout;
    std::vector<TMXTilesetInfo> tilesets;  // By first GID.
    std::vector<TMXLayerInfo> layers;
    std::vector<TMXObjectGroupInfo> objectGroups;
    std::map<uint32_t, Value> tileProperties;
};

}  // namespace vantor2d
