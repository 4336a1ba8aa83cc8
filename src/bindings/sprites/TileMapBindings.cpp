/*
 * Exposes tile maps, their layers and their object groups to Python. A script builds a map from a
 * file or from document text, then reaches layers and object groups through it by name. Two
 * templates hold the behaviour that the plain and the fast variants share, so a change in
 * MapRecord or LayerRecord affects both. Property and object data leave the engine through
 * ValueToPyObject, which builds new lists and dicts, so editing a returned container does not
 * change the map.
 */
#include "engine/tilemap/TMXTiledMap.h"
#include "host/binding/Bind.h"
#include "host/binding/Wrapper.h"

namespace vantor2dpython {
namespace {

// Converts by recursion: an empty value becomes None, a vector a list and a map a dict with string
// keys, while the remaining kinds of content go through toPython. A map that holds hp = 3 and tags
// = [a, b] becomes a dict with a number and a list of two strings. If a Python call fails, the
// exception unwinds through the holders, which release the containers built so far.
PyRef ValueToPyObject(const Value& value) {
    // std::visit needs one return type for the alternatives of the variant, so a new branch must
    // yield a PyRef like the others.
    const auto convert = []<class T>(const T& content) {
        if constexpr (std::is_same_v<T, std::monostate>) {
            return PyRef::none();
        } else if constexpr (std::is_same_v<T, std::string>) {
            // Passed as a C string, so the text ends at its first zero byte.
            return toPython(content.c_str());
        } else if constexpr (std::is_same_v<T, ValueVector>) {
            std::vector<PyRef> items;
            items.reserve(content.size());
            for (const Value& item : content) items.push_back(ValueToPyObject(item));
            return makeList(items);
        } else if constexpr (std::is_same_v<T, ValueMap>) {
            PyRef dict = PyRef::checked(PyDict_New());
            for (const auto& [key, item] : content) {
                // The dict takes its own reference to the item, so the temporary holder may drop
                // its one at the end of the statement. A negative result means that Python has an
                // exception set.
                if (PyDict_SetItemString(dict.get(), key.c_str(), ValueToPyObject(item).get()) < 0) throw PythonError{};
            }
            return dict;
        } else {
            return toPython(content);
        }
    };
    return std::visit(convert, value.getStorage());
}

template <class AnyWrapper, class LayerRecord>
struct MapRecord : WrappedRecord<AnyWrapper, Construction::Deferred> {
    using Map = typename AnyWrapper::Wrapped;

    // With a resource path, the first argument is the document itself.
    static void __init__(Map& map, const std::string& tmxFile, const std::optional<std::string>& resourcePath) {
        // Without a document there is nothing to load, so the map stays as it was constructed and
        // no init method runs.
        if (tmxFile.empty()) return;
        // An empty path counts as omitted. The single argument town.tmx is opened as a file,
        // whereas XML text followed by the path maps is parsed directly, with maps passed along as
        // the resource path.
        if (resourcePath && !resourcePath->empty()) {
            map.initWithXML(tmxFile, *resourcePath);
        } else {
            map.initWithTMXFile(tmxFile);
        }
    }

    static PyRef getLayer_Callable(Map& map, const char* name) { return bareOrNone<LayerRecord>(map.getLayer(name)); }
    static PyRef getObjectGroup_Callable(Map& map, const char* name) {
        return bareOrNone<CPyTMXObjectGroup>(map.getObjectGroup(name));
    }
    static PyRef getPropertiesForGID_Callable(Map& map, int gid) {
        return ValueToPyObject(map.getPropertiesForGID(gid));
    }
};

// The plain and the fast layer classes need not be related. They only have to offer members with
// these names, since the pointers are resolved separately for each wrapper.
template <class AnyWrapper>
struct LayerRecord : WrappedRecord<AnyWrapper, Construction::Deferred> {
    using Layer = typename AnyWrapper::Wrapped;

    static PyRef getTileAt_Callable(Layer& layer, Vec2 cell) {
        // getTileAt returns a holder that lives until the end of the statement, so the sprite
        // cannot vanish while its Python record is being obtained.
        return bareOrNone<CPySprite>(layer.getTileAt(cell).get());
    }
    static constexpr auto getTileGIDAt_Callable = &Layer::getTileGIDAt;
    static constexpr auto getPositionAt_Callable = &Layer::getPositionAt;
    static constexpr auto setupTiles_Callable = &Layer::setupTiles;
};

}  // namespace

using __TMXTiledMapWrapper = NodeWrapper<TMXTiledMap, CPyTMXTiledMap>;
using __FastTMXTiledMapWrapper = NodeWrapper<FastTMXTiledMap, CPyFastTMXTiledMap>;
using __TMXLayerWrapper = WithUpdateGate<Wrapper<TMXLayer, CPyTMXLayer>>;
using __FastTMXLayerWrapper = WithUpdateGate<Wrapper<FastTMXLayer, CPyFastTMXLayer>>;
using __TMXObjectGroupWrapper = Wrapper<TMXObjectGroup, CPyTMXObjectGroup>;

// The second template argument decides which record type getLayer hands out, so it must match the
// layer class of the map: plain with plain, fast with fast.
struct CPyTMXTiledMap : MapRecord<__TMXTiledMapWrapper, CPyTMXLayer> {
    static constexpr auto kCastError = "Failed to cast internal object to type TMXTiledMap *";
    static constexpr MemberOptions kInitOptions{.keywords = {"tmxFile", "resourcePath"},
                                                .parseFailure = "Failed to create TMXTiledMap"};
};

KESTAR_BIND(CPyTMXTiledMap) {
    KESTAR_METHODS(getLayer, getObjectGroup, getPropertiesForGID);
}

struct CPyFastTMXTiledMap : MapRecord<__FastTMXTiledMapWrapper, CPyFastTMXLayer> {
    static constexpr auto kCastError = "Failed to cast internal object to type FastTMXTiledMap *";
    static constexpr MemberOptions kInitOptions{.keywords = {"tmxFile", "resourcePath"},
                                                .parseFailure = "Failed to create FastTMXTiledMap"};
};

KESTAR_BIND(CPyFastTMXTiledMap) {
    KESTAR_METHODS(getLayer, getObjectGroup, getPropertiesForGID);
}

struct CPyTMXLayer : LayerRecord<__TMXLayerWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type TMXLayer *";
};

KESTAR_BIND(CPyTMXLayer) {
    KESTAR_METHODS(getTileAt, getTileGIDAt, getPositionAt, setupTiles);
}

struct CPyFastTMXLayer : LayerRecord<__FastTMXLayerWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type FastTMXLayer *";
};

KESTAR_BIND(CPyFastTMXLayer) {
    KESTAR_METHODS(getTileAt, getTileGIDAt, getPositionAt, setupTiles);
}

struct CPyTMXObjectGroup : WrappedRecord<__TMXObjectGroupWrapper, Construction::Deferred> {
    static constexpr auto kCastError = "Failed to cast internal object to type TMXObjectGroup *";
    static constexpr auto kOnDelete = OnDelete::Raise;

    static constexpr auto getter_GroupName = &TMXObjectGroup::name;
    static void setter_GroupName(TMXObjectGroup& group, const AnyText& name) { group.name = name; }
    // One pointer to the data member serves both reading and writing, so an assignment changes the
    // field without running an engine method.
    static constexpr auto getter_PositionOffset = &TMXObjectGroup::offset,
                          setter_PositionOffset = &TMXObjectGroup::offset;

    static PyRef getProperty_Callable(TMXObjectGroup& group, const char* name) {
        return ValueToPyObject(group.getProperty(name));
    }
    static PyRef getProperties_Callable(TMXObjectGroup& group) { return ValueToPyObject(group.properties); }
    static PyRef getObject_Callable(TMXObjectGroup& group, const char* name) {
        return ValueToPyObject(group.getObject(name));
    }
    static PyRef getObjects_Callable(TMXObjectGroup& group) {
        log("============getObjects=======");
        return ValueToPyObject(group.objects);
    }
};

KESTAR_BIND(CPyTMXObjectGroup) {
    KESTAR_PROPERTIES(GroupName, PositionOffset);
    KESTAR_METHODS(getProperty, getProperties, getObject, getObjects);
}

}  // namespace vantor2dpython
