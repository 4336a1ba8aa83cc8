/*
 * Turns a TMX document into a TMXMapInfo, with y upwards and groups flattened into their layers.
 * The Reader settles the layout first, because the number of cells and the objects' positions rest
 * on it; then come the tilesets, and last the layers. For a map without bounds, one walk over the
 * groups gathers the chunks to find the map's extent, and a second reads the cells. A failed check
 * ends the reading with a std::runtime_error, and a layer's size is checked before memory for its
 * cells is taken.
 */
#include "engine/tilemap/TMXMapInfo.h"

#include <openssl/evp.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/XmlErrors.h"

namespace vantor2d {
namespace {

using namespace std::string_view_literals;
using Orientation = TileLayout::Orientation;

constexpr int kMaxSide = 16384;
// At four bytes a cell this comes to 128 MiB. A map of 4096 by 4096 cells may have two layers, and
// a third is refused.
constexpr size_t kMaxCells = size_t{1} << 25;  // in all layers together
constexpr size_t kMaxLayers = 1024;
constexpr size_t kMaxTilesets = 4096;
// Bounds the recursion of findChunks and readLayers. The root is at depth 0, so 31 groups may nest
// and one more throws.
constexpr int kMaxGroupDepth = 32;
// Where a map without bounds may put a chunk, in cells from the origin.
constexpr int kMaxChunkPlace = 1 << 20;

void require(bool condition, const char* complaint) {
    if (!condition) throw std::runtime_error(complaint);
}

// Empty for a missing attribute. The view points into the document, which must outlive it.
std::string_view textOf(pugi::xml_node element, const char* attribute) {
    return element.attribute(attribute).value();
}

// A missing attribute reads as 0, so it throws where `least` is 1 and passes where `least` is 0.
int lengthOf(pugi::xml_node element, const char* attribute, int least) {
    const int length = element.attribute(attribute).as_int();
    if (length < least || length > kMaxSide) throw std::runtime_error(std::string(attribute) + " is out of range");
    return length;
}

// The editor's y runs downwards.
Vec2 offsetOf(pugi::xml_node element, const char* x, const char* y) {
    // Subtracting from zero keeps a missing offset at plain 0, where a minus sign would give -0.
    return {element.attribute(x).as_float(), 0 - element.attribute(y).as_float()};
}

// The node returned points into `document`, which the caller must keep for as long as it uses the
// node. The text may go sooner, since load_buffer copies it.
pugi::xml_node parseRoot(pugi::xml_document& document, std::string_view xml, const char* name) {
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) throw std::runtime_error(describeXmlError(xml, result.offset, result.description()));
    if (!document.child(name)) throw std::runtime_error(std::string("there is no <") + name + ">");
    return document.child(name);
}

ValueMap readProperties(pugi::xml_node owner) {
    ValueMap properties;
    for (const pugi::xml_node property : owner.child("properties").children("property")) {
        const std::string_view type = textOf(property, "type");
        const pugi::xml_attribute value = property.attribute("value");
        // A name that comes twice keeps its later value.
        Value& entry = properties[property.attribute("name").value()];
        if (type == "int" || type == "object") {
            entry = value.as_int();
        } else if (type == "float") {
            entry = value.as_double();
        } else if (type == "bool") {
            entry = value.as_bool();
        } else {
            // Types not named above stay text. A property without the attribute may hold its text
            // as the element's content.
            entry = value ? value.value() : property.child_value();
        }
    }
    return properties;
}

TileLayout readLayout(pugi::xml_node map) {
    TileLayout layout;
    layout.columns = lengthOf(map, "width", 1);
    layout.rows = lengthOf(map, "height", 1);
    layout.tileSize.width = static_cast<float>(lengthOf(map, "tilewidth", 1));
    layout.tileSize.height = static_cast<float>(lengthOf(map, "tileheight", 1));

    const std::string_view orientation = textOf(map, "orientation");
    if (orientation == "orthogonal") {
        // "left-up" sets both flags, and a missing order sets neither, which means rightwards and
        // downwards.
        layout.drawsLeftwards = textOf(map, "renderorder").starts_with("left");
        layout.drawsUpwards = textOf(map, "renderorder").ends_with("up");
    } else if (orientation == "isometric") {
        layout.orientation = Orientation::Isometric;
    } else {
        require(orientation == "staggered" || orientation == "hexagonal", "the orientation is unknown");
        layout.orientation =
            textOf(map, "staggeraxis") == "x" ? Orientation::StaggeredColumns : Orientation::StaggeredRows;
        // Without the two stagger attributes it is the odd rows that are shifted.
        layout.evenIsShifted = textOf(map, "staggerindex") == "even";
        layout.hexagonal = orientation == "hexagonal";
        if (layout.hexagonal) layout.hexSide = static_cast<float>(lengthOf(map, "hexsidelength", 0));
    }
    return layout;
}

// "rrggbb", with or without a "#" before it. None when empty.
std::optional<Color3B> readColor(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    uint32_t rgb = 0;
    // from_chars stops quietly at the first character that is no hex digit and is content with
    // fewer than six, so the length and the end are checked as well as the error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
    require(text.size() == 6 && error == std::errc{} && end == text.data() + text.size(),
            "a tileset's transparent colour is malformed");
    // The casts keep the lowest byte: "ff8000" gives 255, 128 and 0.
    return Color3B{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
}

std::vector<uint8_t> decodeBase64(std::string text) {
    // The editor puts line breaks and indents around the data, and EVP_DecodeBlock refuses white
    // space in the middle.
    std::erase_if(text, [](char c) { return " \t\r\n"sv.find(c) != std::string_view::npos; });
    // Four characters make three bytes. The three to spare keep the buffer from being empty when
    // the text is.
    std::vector<uint8_t> bytes(text.size() / 4 * 3 + 3);
    const int size =
        EVP_DecodeBlock(bytes.data(), reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
    // EVP_DecodeBlock counts the padding as zero bytes, so it is taken off here. "AQAAAA=="
    // decodes to 6 bytes, of which 4 remain: one cell with GID 1. A failure gives -1, which is
    // below any padding and so fails the check too.
    const int padding = text.ends_with("==") ? 2 : text.ends_with('=');
    require(size >= padding, "a layer is not valid base64");
    bytes.resize(size - padding);
    return bytes;
}

// Takes zlib and gzip alike.
std::vector<uint8_t> inflateTo(size_t size, std::vector<uint8_t> packed) {
    std::vector<uint8_t> bytes(size);
    z_stream stream{.next_in = packed.data(),
                    .avail_in = static_cast<uInt>(packed.size()),
                    .next_out = bytes.data(),
                    .avail_out = static_cast<uInt>(size)};
    // Adding 32 to the window bits has zlib tell the two formats apart by their header. The output
    // has room for the expected size and no more, so a longer stream does not reach Z_STREAM_END.
    const bool whole = inflateInit2(&stream, MAX_WBITS + 32) == Z_OK && inflate(&stream, Z_FINISH) == Z_STREAM_END;
    // Comes before the check, which would otherwise throw past it and leak zlib's state.
    inflateEnd(&stream);
    // Space left over means that the stream was too short.
    require(whole && stream.avail_out == 0, "a layer does not unpack to its size");
    return bytes;
}

std::vector<uint8_t> unpackZstd(size_t size, const std::vector<uint8_t>& packed) {
    std::vector<uint8_t> bytes(size);
    const size_t unpacked = ZSTD_decompress(bytes.data(), size, packed.data(), packed.size());
    // A layer too long for the buffer comes back as an error, and one too short as a smaller size.
    require(!ZSTD_isError(unpacked) && unpacked == size, "a layer does not unpack to its size");
    return bytes;
}

// The data element says how the cells are written; the content, the data itself or one of its chunks, holds them.
std::vector<uint32_t> readCells(pugi::xml_node data, pugi::xml_node content, size_t count) {
    const std::string_view encoding = textOf(data, "encoding");
    const std::string_view compression = textOf(data, "compression");
    std::vector<uint32_t> cells;
    if (encoding.empty()) {
        for (const pugi::xml_node tile : content.children("tile")) {
            // Reading stops one past `count`: enough for the check at the end to see a surplus,
            // without storing all of it. The CSV loop does the same.
            if (cells.size() > count) break;
            cells.push_back(tile.attribute("gid").as_uint());
        }
    } else if (encoding == "csv") {
        for (const char* next = content.child_value(); cells.size() <= count;) {
            char* end = nullptr;
            // strtoul skips the line breaks between rows. The number must be read as unsigned,
            // since a flip flag can take it past the range of int: 2147483649 is GID 1 flipped
            // across.
            const auto cell = static_cast<uint32_t>(std::strtoul(next, &end, 10));
            // No digits were found, which is how the end of the text shows, also after a trailing
            // comma.
            if (end == next) break;
            cells.push_back(cell);
            next = *end == ',' ? end + 1 : end;
        }
    } else {
        require(encoding == "base64", "a layer's encoding is unknown");
        require(compression.empty() || compression == "zlib" || compression == "gzip" || compression == "zstd",
                "a layer's compression is unknown");
        std::vector<uint8_t> bytes = decodeBase64(content.child_value());
        if (compression == "zstd") {
            // The unpacked size is known beforehand: a layer of 100 by 100 cells must give 40000
            // bytes.
            bytes = unpackZstd(count * 4, bytes);
        } else if (!compression.empty()) {
            bytes = inflateTo(count * 4, std::move(bytes));
        }
        for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
            // Cells are stored lowest byte first, whatever the machine's own order. The last byte
            // is widened before its shift because it holds the flip flags and would reach the sign
            // bit of an int. The bytes 05 00 00 80 give 0x80000005, GID 5 flipped across.
            cells.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | uint32_t{bytes[i + 3]} << 24);
        }
    }
    // The rest of the reading relies on this count, whichever encoding the cells came in.
    require(cells.size() == count, "a layer does not have one tile for each cell");
    return cells;
}

// Cells written in the data itself, as a map with bounds writes them, rather than in chunks.
bool holdsPlainCells(pugi::xml_node data) {
    return data.child("tile") ||
           std::string_view(data.child_value()).find_first_not_of(" \t\r\n") != std::string_view::npos;
}

// Builds one map and is then spent: read() can be called on a temporary alone and moves the result
// out.
class Reader {
public:
    TMXMapInfo read(pugi::xml_node root, const std::filesystem::path& folder) && {
        map_.layout = readLayout(root);
        // Must follow readLayout, whose columns and rows it replaces, and precede readLayers,
        // which sizes the layers by them.
        if (root.attribute("infinite").as_bool()) spanChunks(root);
        for (const pugi::xml_node tileset : root.children("tileset")) readTileset(tileset, folder);
        // Separate pictures come in the order of the file, which need not be that of their ids.
        // Entries with the same first GID keep their order.
        std::ranges::stable_sort(map_.tilesets, {}, &TMXTilesetInfo::firstGID);
        // The root stands as a group with full opacity, visible and without an offset.
        readLayers(root, {}, 0);
        return std::move(map_);
    }

private:
    // A map without bounds spans the chunks of all its layers, where the editor puts them. One whose layers hold their
    // cells as a map with bounds does, and no chunks, is read as the map with bounds that it is.
    void spanChunks(pugi::xml_node root) {
        std::vector<pugi::xml_node> chunks;
        bool plain = false;
        findChunks(root, 0, chunks, plain);
        if (chunks.empty() && plain) return;
        // Each bound starts at the far end of its range, so that the first chunk replaces it.
        // Chunks of 16 by 16 at (-16, 0) and (0, 0) end with left at -16 and right at 16: 32
        // columns, the first of them -16.
        int64_t left = kMaxChunkPlace, top = kMaxChunkPlace, right = -kMaxChunkPlace, bottom = -kMaxChunkPlace;
        size_t cells = 0;
        for (const pugi::xml_node chunk : chunks) {
            const int64_t x = chunk.attribute("x").as_int(), y = chunk.attribute("y").as_int();
            // The 64 bits matter to std::abs, which has no answer for the least int.
            require(std::abs(x) <= kMaxChunkPlace && std::abs(y) <= kMaxChunkPlace, "a chunk is out of range");
            const int width = lengthOf(chunk, "width", 1), height = lengthOf(chunk, "height", 1);
            // Chunks that overlap are counted again, so this limits the work of copying them as
            // well as the space.
            cells += static_cast<size_t>(width) * height;
            require(cells <= kMaxCells, "the map is too large");
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + width);
            bottom = std::max(bottom, y + height);
        }
        TileLayout& layout = map_.layout;
        // Without a chunk the starting values would give a negative width. The map then has no
        // cells.
        if (chunks.empty()) left = top = right = bottom = 0;
        // Small chunks can lie far apart, so their sum says nothing of the span.
        require(right - left <= kMaxSide && bottom - top <= kMaxSide, "the map is too large");
        layout.firstColumn = static_cast<int>(left);
        layout.firstRow = static_cast<int>(top);
        layout.columns = static_cast<int>(right - left);
        layout.rows = static_cast<int>(bottom - top);
        infinite_ = true;
    }

    // Walks the groups as readLayers does, so readChunks meets no chunk that was not measured
    // here. `plain` turns true if a single layer holds cells of its own.
    static void findChunks(pugi::xml_node parent, int depth, std::vector<pugi::xml_node>& chunks, bool& plain) {
        require(depth < kMaxGroupDepth, "the groups are nested too deeply");
        for (const pugi::xml_node element : parent.children()) {
            if (element.name() == "group"sv) findChunks(element, depth + 1, chunks, plain);
            if (element.name() != "layer"sv) continue;
            for (const pugi::xml_node chunk : element.child("data").children("chunk")) chunks.push_back(chunk);
            plain = plain || holdsPlainCells(element.child("data"));
        }
    }

    // Cells that no chunk covers are empty.
    std::vector<uint32_t> readChunks(pugi::xml_node data) const {
        const TileLayout& layout = map_.layout;
        std::vector<uint32_t> cells(static_cast<size_t>(layout.columns) * layout.rows);
        for (const pugi::xml_node chunk : data.children("chunk")) {
            // spanChunks has already checked these numbers for every chunk, so they are read
            // without a check.
            const int width = chunk.attribute("width").as_int(), height = chunk.attribute("height").as_int();
            const std::vector<uint32_t> part = readCells(data, chunk, static_cast<size_t>(width) * height);
            // The layout starts at the leftmost and topmost chunk, so neither number is negative.
            const int left = chunk.attribute("x").as_int() - layout.firstColumn;
            const int top = chunk.attribute("y").as_int() - layout.firstRow;
            for (int row = 0; row < height; ++row) {
                // With 32 columns from -16, a chunk at (0, 0) has left at 16, and its row 1 starts
                // at cell 32 + 16 = 48. Where chunks overlap, the later one wins, even with its
                // empty cells.
                std::ranges::copy_n(part.begin() + static_cast<ptrdiff_t>(row) * width, width,
                                    cells.begin() + static_cast<ptrdiff_t>(top + row) * layout.columns + left);
            }
        }
        return cells;
    }

    void readTileset(pugi::xml_node element, std::filesystem::path folder) {
        // Read before `element` may be replaced, because the first GID stands in the map and not
        // in the external file.
        const uint32_t firstGID = element.attribute("firstgid").as_uint();
        // Declared out here because `element` points into it for the rest of the method.
        pugi::xml_document external;
        if (const pugi::xml_attribute source = element.attribute("source")) {
            // A source is relative to the file that names it, and ".." is folded away:
            // "maps/../tiles/a.tsx" becomes "tiles/a.tsx".
            const std::filesystem::path path = (folder / source.value()).lexically_normal();
            const auto xml = FileUtils::getInstance().readFile(path);
            if (!xml) throw std::runtime_error("the tileset " + path.string() + " cannot be read");
            try {
                element = parseRoot(external, *xml, "tileset");
            } catch (const std::runtime_error& error) {
                throw std::runtime_error("the tileset " + path.string() + ", " + error.what());
            }
            // Pictures are looked for beside the external tileset, not beside the map.
            folder = path.parent_path();
        }

        // Uses `element` and `folder` as they stand after an external file has replaced them. The
        // reference it returns holds until the next call, which may move the vector.
        const auto add = [&](uint32_t gid, pugi::xml_node image) -> TMXTilesetInfo& {
            require(map_.tilesets.size() < kMaxTilesets, "there are too many tilesets");
            return map_.tilesets.emplace_back(
                TMXTilesetInfo{.firstGID = gid,
                               .image = (folder / textOf(image, "source")).lexically_normal(),
                               .offset = offsetOf(element.child("tileoffset"), "x", "y"),
                               .transparentColor = readColor(textOf(image, "trans"))});
        };
        if (const pugi::xml_node image = element.child("image")) {
            TMXTilesetInfo& tileset = add(firstGID, image);
            tileset.tileWidth = lengthOf(element, "tilewidth", 1);
            tileset.tileHeight = lengthOf(element, "tileheight", 1);
            tileset.margin = lengthOf(element, "margin", 0);
            tileset.spacing = lengthOf(element, "spacing", 0);
        }
        for (const pugi::xml_node tile : element.children("tile")) {
            // Ids count from the tileset's start: with a first GID of 101, id 4 is GID 105.
            const uint32_t gid = firstGID + tile.attribute("id").as_uint();
            // Adds an entry whose tile size stays zero, which marks the whole picture as one tile.
            if (const pugi::xml_node image = tile.child("image")) add(gid, image);
            if (tile.child("properties")) map_.tileProperties[gid] = readProperties(tile);
        }
    }

    // A group passes its offset, opacity and visibility on to the layers in it.
    void readLayers(pugi::xml_node parent, const TMXLayerInfo& group, int depth) {
        require(depth < kMaxGroupDepth, "the groups are nested too deeply");
        for (const pugi::xml_node element : parent.children()) {
            // Opacities multiply and offsets add: a layer at 0.5 in a group at 0.5 ends at 0.25. A
            // hidden group hides what it holds, whatever the layer says.
            TMXLayerInfo layer{.name = element.attribute("name").value(),
                               .opacity = group.opacity * element.attribute("opacity").as_float(1),
                               .visible = group.visible && element.attribute("visible").as_bool(true),
                               .offset = group.offset + offsetOf(element, "offsetx", "offsety")};
            if (element.name() == "group"sv) readLayers(element, layer, depth + 1);
            if (element.name() == "objectgroup"sv) readObjectGroup(element, layer);
            if (element.name() != "layer"sv) continue;

            const size_t cells = static_cast<size_t>(map_.layout.columns) * map_.layout.rows;
            const size_t layers = map_.layers.size() + 1;
            // Counts the layer about to be read, so the check comes before its cells take memory.
            require(layers <= kMaxLayers && layers * cells <= kMaxCells, "the map is too large");
            const pugi::xml_node data = element.child("data");
            require(!infinite_ || !holdsPlainCells(data), "a layer of a map without bounds holds cells outside chunks");
            // In a map without bounds, a layer that has no chunks comes out full of empty cells.
            layer.cells = infinite_ ? readChunks(data) : readCells(data, data, cells);
            map_.layers.push_back(std::move(layer));
        }
    }

    void readObjectGroup(pugi::xml_node element, const TMXLayerInfo& layer) {
        // The layer's offset is kept beside the objects and is not added to their positions.
        TMXObjectGroupInfo group{layer.name, layer.offset, readProperties(element)};
        for (const pugi::xml_node object : element.children("object")) group.objects.emplace_back(readObject(object));
        map_.objectGroups.push_back(std::move(group));
    }

    ValueMap readObject(pugi::xml_node element) const {
        const Vec2 anchor{element.attribute("x").as_float(), element.attribute("y").as_float()};
        const double height = element.attribute("height").as_double();
        const pugi::xml_attribute gid = element.attribute("gid");
        // The editor gives a shape's top left corner, but a tile's bottom left.
        const bool fromTop = !gid && map_.layout.orientation != Orientation::Isometric;
        const Vec2 position = toMap(anchor);

        // The engine measures to the bottom edge, so a shape's height is taken off. On an
        // orthogonal map 320 high that starts at row 0, a shape at y 32 with height 16 has its top
        // at 288 and its y at 272.
        ValueMap object{{"id", element.attribute("id").as_int()},
                        {"name", element.attribute("name").value()},
                        {"type", element.attribute("type").as_string(element.attribute("class").value())},
                        {"x", position.x},
                        {"y", position.y - (fromTop ? height : 0)},
                        {"width", element.attribute("width").as_double()},
                        {"height", height},
                        {"rotation", element.attribute("rotation").as_double()},
                        {"visible", element.attribute("visible").as_bool(true)}};
        // Without the flip flags the number fits an int and matches the keys of tileProperties.
        if (gid) object["gid"] = static_cast<int>(gid.as_uint() & kTileGIDMask);
        for (const char* shape : {"polygon", "polyline"}) {
            if (const pugi::xml_node line = element.child(shape)) {
                object[shape] = readPoints(line.attribute("points").value());
            }
        }
        // merge leaves keys that are already there, so a custom property called "x" cannot replace
        // the object's own.
        object.merge(readProperties(element));
        return object;
    }

    // "x,y x,y ...", from the object's position.
    ValueVector readPoints(const char* next) const {
        ValueVector points;
        while (true) {
            char* end = nullptr;
            const float x = std::strtof(next, &end);
            // The end of the text and a malformed pair both end the list, with the points read so
            // far.
            if (*end != ',') return points;
            // Taking off the place of (0, 0) leaves the distance alone, with y turned over: off an
            // isometric map, "10,20" becomes (10, -20).
            const Vec2 point = toMap({x, std::strtof(end + 1, &end)}) - toMap({});
            points.emplace_back(ValueMap{{"x", point.x}, {"y", point.y}});
            next = end;
        }
    }

    // On an isometric map the editor measures along the two axes, a tile's height to a cell. Elsewhere it measures
    // pixels from the top left of cell (0, 0), which on a map without bounds need not be the first.
    Vec2 toMap(Vec2 point) const {
        const TileLayout& layout = map_.layout;
        if (layout.orientation != Orientation::Isometric) {
            // With a step of 32 and a first column of -16, a point at x 0 lands 512 pixels into
            // the map.
            const Vec2 step = layout.getStep();
            return {point.x - step.x * static_cast<float>(layout.firstColumn),
                    layout.getSize().height + step.y * static_cast<float>(layout.firstRow) - point.y};
        }
        const auto [width, height] = layout.tileSize;
        // Both axes are divided by the height: with tiles of 64 by 32, the point (64, 32) is cell
        // (2, 1). The sum then goes half a tile right and a whole tile up from the cell's origin.
        return layout.getCellOrigin(point.x / height, point.y / height) + Vec2{width / 2, height};
    }

    TMXMapInfo map_;
    // Set once the layout spans the chunks, so it stays false for a map that is marked infinite
    // but holds plain cells.
    bool infinite_ = false;
};

}  // namespace

TMXMapInfo TMXMapInfo::parse(std::string_view xml, const std::string& folder) {
    // The nodes that the reader walks point into this, so it must live until read returns.
    pugi::xml_document document;
    return Reader().read(parseRoot(document, xml, "map"), folder);
}

}  // namespace vantor2d
