// Fuzzes: engine/tilemap

#include "engine/tilemap/TMXTiledMap.h"
#include "fuzz/Stage.h"

using namespace vantor2d;

// The input is also the external tileset "tiles.tsx", so one document may hold both a map and a tileset.
extern "C" int LLVMFuzzerTestOneInput(const char* bytes, size_t size) {
    const Stage& stage = Stage::get();
    stage.write("tiles.tsx", {bytes, size});
    const auto map = makeRef<TMXTiledMap>();
    if (!map->initWithXML({bytes, size}, "")) return 0;
    if (TMXLayer* layer = map->getLayer("a")) layer->getTileAt({1, 0});
    stage.show(map.get());
    return 0;
}
