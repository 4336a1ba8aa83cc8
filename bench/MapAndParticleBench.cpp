// Run with: GALLIUM_NOOP=1

#include <filesystem>

#include "engine/particles/ParticlePresets.h"
#include "engine/platform/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "support/Measure.h"
#include "support/Stage.h"

namespace {

using namespace vantor2d;
using namespace kestar::bench;

constexpr int kWidth = 1136;
constexpr int kHeight = 640;

// A square map of one layer in which every cell shows tile 1. The XML names the picture by file
// name only, and its directory goes to initWithXML() separately.
RefPtr<Node> makeMap(int side, const std::filesystem::path& picture) {
    const std::string size = std::to_string(side);
    std::string xml = "<map orientation='orthogonal' tilewidth='32' tileheight='32' width='" + size + "' height='" +
                      size + "'><tileset firstgid='1' tilewidth='32' tileheight='32'><image source='" +
                      picture.filename().string() + "'/></tileset><layer><data encoding='csv'>";
    for (int cell = 0; cell < side * side; ++cell) xml += "1,";
    const auto map = makeRef<TMXTiledMap>();
    map->initWithXML(xml + "</data></layer></map>", picture.parent_path());
    // Centred, both maps reach past the view's edges: even 50 tiles of 32 make 1,600 by 1,600
    // against 1,136 by 640. The frames therefore differ in the map's size, not in how much of the
    // view it fills.
    map->setAnchorPoint({0.5f, 0.5f});
    map->setPosition({kWidth / 2.0f, kHeight / 2.0f});
    return map;
}

}  // namespace

int main() {
    // Declared first and so destroyed last, after the nodes that the work below holds.
    Stage stage(kWidth, kHeight);
    // Adds the node hidden and shows it only during its own frames, so that two compared nodes can
    // share the scene without being drawn in each other's time. The work refers to the stage,
    // which must outlive it.
    const auto framesOf = [&](const RefPtr<Node>& node) -> Work {
        node->setVisible(false);
        stage.scene().addChild(node);
        return [&, node] {
            node->setVisible(true);
            stage.frame();
            node->setVisible(false);
        };
    };

    const auto picture = std::filesystem::temp_directory_path() / "kestar-bench-tile.png";
    makeRef<Image>(Bitmap::allocate(32, 32, true))->saveToFile(picture);
    compare("a frame of a 1000 x 1000 map, not rasterised", framesOf(makeMap(1000, picture)), "a 50 x 50 map",
            framesOf(makeMap(50, picture)), 1.5);
    std::filesystem::remove(picture);

    const Work particles = framesOf(createParticlePreset(ParticlePreset::Fireworks, 0));
    // 300 steps of 1/60 s bring the effect to five seconds of age before its allocations are
    // counted.
    for (int frame = 0; frame < 300; ++frame) particles();
    reportCount("allocations in a steady frame of particles", countAllocations(particles), 0);
    reportCount("  draw calls", Renderer::getInstance().getStatistics().drawCalls, 1);
}
