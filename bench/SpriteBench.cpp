// Run with: GALLIUM_NOOP=0
// Run with: GALLIUM_NOOP=1

#include <cstdlib>
#include <string_view>

#include "desktop/OffscreenSurface.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/base/Shutdown.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "support/BareLoop.h"
#include "support/Measure.h"

using namespace vantor2d;
using namespace kestar::bench;

namespace {

constexpr float kFrameSeconds = 1.0f / 60;

Scene* showSprites(const BareLoop& bare) {
    Director& director = Director::getInstance();
    const auto view = makeRef<GLView>("bench");
    view->setFrameSize(BareLoop::kWidth, BareLoop::kHeight);
    director.setOpenGLView(view.get());

    const auto texture = makeRef<Texture2D>();
    texture->initWithData(BareLoop::makePicture(), PixelFormat::RGBA8888, BareLoop::kSide, BareLoop::kSide,
                          {BareLoop::kSide, BareLoop::kSide}, true);
    const auto scene = makeInitialized<Scene>();
    for (const auto& [x, y, degrees] : bare.getPlacements()) {
        const auto sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition({x, y});
        sprite->setRotation(degrees);
        scene->addChild(sprite);
    }
    director.runWithScene(scene.get());
    return scene.get();
}

// The comparison is fair only if both sides draw the same. Rounding may move an edge across a pixel's centre.
size_t countUnlikePixels(const Work& frame, const Work& bareFrame) {
    const auto draw = [](const Work& work) {
        work();
        return Renderer::getInstance().readPixels({0, 0, BareLoop::kWidth, BareLoop::kHeight});
    };
    const std::vector<uint8_t> own = draw(frame);
    const std::vector<uint8_t> bare = draw(bareFrame);
    size_t unlike = 0;
    for (size_t red = 0; red < own.size(); red += 4) unlike += std::abs(own[red] - bare[red]) > 4;
    return unlike;
}

}  // namespace

int main() {
    const char* noop = std::getenv("GALLIUM_NOOP");
    const bool rasterises = !noop || std::string_view(noop) != "1";
    kestar::OffscreenSurface surface(BareLoop::kWidth, BareLoop::kHeight);
    BareLoop bare;
    Scene* scene = showSprites(bare);

    const Work bareFrame = [&] {
        bare.drawFrame();
        surface.finish();
    };
    const Work frame = [&] {
        Director::getInstance().mainLoop(kFrameSeconds);
        surface.finish();
    };
    const Work turnedFrame = [&] {
        for (const auto& sprite : scene->getChildren()) {
            sprite->setRotation(sprite->getRotation() < 359 ? sprite->getRotation() + 1 : 0);
        }
        frame();
    };
    // Without rasterising, what is left is the engine's own cost, which a phone's slower processor multiplies.
    const auto measure = [&](const std::string& title, const Work& work, double notRasterised) {
        if (rasterises) return compare(title, work, "bare OpenGL ES loop", bareFrame, 1.05);
        compare(title + ", not rasterised", work, "bare OpenGL ES loop", bareFrame, notRasterised);
        reportCount("  allocations in a steady frame", countAllocations(work), 0);
        reportCount("  draw calls", Renderer::getInstance().getStatistics().drawCalls, 1);
    };

    if (rasterises) {
        reportCount("pixels where the sprites differ from the bare loop's", countUnlikePixels(turnedFrame, bareFrame),
                    BareLoop::kWidth * BareLoop::kHeight / 200);
    }
    measure("10,000 sprites turned directly", turnedFrame, 3);
    for (const auto& sprite : scene->getChildren()) {
        sprite->runAction(makeRef<RepeatForever>(makeRef<RotateBy>(6.0f, Vec2{360, 360})));
    }
    measure("10,000 sprites turned by actions", frame, 4);
    runShutdownSteps();
}
