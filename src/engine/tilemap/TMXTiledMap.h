#pragma once

#include "engine/tilemap/TMXLayer.h"

namespace vantor2d {

// The objects of one object layer. Its map owns it.
class TMXObjectGroup : public Ref, public TMXObjectGroupInfo {
public:
    explicit TMXObjectGroup(TMXObjectGroupInfo info = {}) : TMXObjectGroupInfo(std::move(info)) {}

    // Null and empty when there is none of that name.
    Value getProperty(std::string_view key) const;
    ValueMap getObject(std::string_view objectName) const;
};

// A map from the Tiled editor. Its tile layers are its children, in the editor's order.
class TileMap : public Node {
public:
    // A map that cannot be read is logged and leaves this one empty.
    bool initWithTMXFile(const std::string& name);
    bool initWithXML(std::string_view xml, const std::string& resourceFolder);

    TMXObjectGroup* getObjectGroup(std::string_view name) const;
    Value getPropertiesForGID(int gid) const;

protected:
    virtual RefPtr<Node> makeLayer(const TMXMapInfo& map, TMXLayerInfo& info) const = 0;

private:
    bool build(const std::optional<std::string_view>& xml, const std::string& folder, const std::string& name);

    std::vector<WeakPtr<Node>> layers_;
    std::vector<RefPtr<TMXObjectGroup>> objectGroups_;
    std::map<uint32_t, Value> tileProperties_;
};

template <class Layer>
class TileMapOf : public TileMap {
public:
    Layer* getLayer(std::string_view name) const {
        for (const RefPtr<Node>& child : getChildren()) {
            if (auto* layer = refCast<Layer>(child.get()); layer && layer->getName() == name) return layer;
        }
        return nullptr;
    }

protected:
    RefPtr<Node> makeLayer(const TMXMapInfo& map, TMXLayerInfo& info) const override {
        auto layer = makeRef<Layer>();
        layer->initWithLayerInfo(map, info);
        return layer;
    }
};

using TMXTiledMap = TileMapOf<TMXLayer>;
using FastTMXTiledMap = TileMapOf<FastTMXLayer>;

}  // namespace vantor2d
