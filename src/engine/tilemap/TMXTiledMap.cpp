/*
 * Fills a node from a TMX document: a child for each tile layer, and objects and tile properties
 * to look up by name or GID. Both init methods end in build, which first clears what an earlier
 * load left, so a map can be loaded again.
 */
#include "engine/tilemap/TMXTiledMap.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/WalkLevel.h"

namespace vantor2d {

Value TMXObjectGroup::getProperty(std::string_view key) const {
    const auto found = properties.find(key);
    return found == properties.end() ? Value() : found->second;
}

ValueMap TMXObjectGroup::getObject(std::string_view objectName) const {
    for (const Value& object : objects) {
        // Of several objects with one name the first wins, and the caller gets a copy.
        if (object["name"].asString() == objectName) return object.asMap();
    }
    return {};
}

// What the map names is looked for beside the name as given, so that an updated tileset wins over the packaged one.
bool TileMap::initWithTMXFile(const std::string& name) {
    const std::optional<std::string> xml = FileUtils::getInstance().readFile(name);
    // "maps/a.tmx" gives "maps/". Without a slash, npos + 1 wraps to 0 and the folder is empty.
    return build(xml, name.substr(0, name.rfind('/') + 1), name);
}

bool TileMap::initWithXML(std::string_view xml, const std::string& resourceFolder) {
    return build(xml, resourceFolder, "given as text");
}

bool TileMap::build(const std::optional<std::string_view>& xml, const std::string& folder, const std::string& name) {
    if (!layers_.empty()) WalkLevel::checkRoomToStart();
    // Children that did not come from a load stay. The list is emptied before the first removal,
    // so code that runs during one finds no stale layers in it.
    for (const WeakPtr<Node>& layer : std::exchange(layers_, {})) removeChild(layer.get());
    objectGroups_.clear();
    tileProperties_.clear();
    setContentSize({});

    TMXMapInfo map;
    try {
        if (!xml) throw std::runtime_error("the file cannot be read");
        map = TMXMapInfo::parse(*xml, folder);
        map.name = name;
    } catch (const std::runtime_error& error) {
        log("The tile map %s does not load: %s", name.c_str(), error.what());
        return false;
    }

    setContentSize(map.layout.getSize());
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    tileProperties_ = std::move(map.tileProperties);
    for (TMXObjectGroupInfo& group : map.objectGroups)
        objectGroups_.push_back(makeRef<TMXObjectGroup>(std::move(group)));
    for (int index = 0; index < std::ssize(map.layers); ++index) {
        // Making a layer moves the cells out of its info, which therefore serves once.
        const RefPtr<Node> layer = makeLayer(map, map.layers[index]);
        layers_.emplace_back(layer.get());
        // The index is both the drawing order and the tag.
        addChild(layer.get(), index, index);
    }
    return true;
}

TMXObjectGroup* TileMap::getObjectGroup(std::string_view name) const {
    const auto found = std::ranges::find_if(objectGroups_, [&](const auto& group) { return group->name == name; });
    return found == objectGroups_.end() ? nullptr : found->get();
}

// The keys carry no flip flags, so a GID that still has them finds nothing.
Value TileMap::getPropertiesForGID(int gid) const {
    const auto found = tileProperties_.find(static_cast<uint32_t>(gid));
    return found == tileProperties_.end() ? Value() : found->second;
}

}  // namespace vantor2d
