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

RefPtr<Scene> showSprites(const BareLoop& bare) {
    Director& director = Director::getInstance();
    const auto view = makeRef<GLView>("bench");
    view->setFrameSize(BareLoop::kWidth, BareLoop::kHeight);
    director.setOpenGLView(view.get());

    const auto texture = makeRef<Texture2D>();
    texture->initWithData(BareLoop::makePicture(), PixelFormat::RGBA8888, BareLoop::kSide, BareLoop::kSide,
                          {BareLoop::kSide, BareLoop::kSide}, true);
    auto scene = makeInitialized<Scene>();
    for (const auto& [x, y, degrees] : bare.getPlacements()) {
        const auto sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition({x, y});
        sprite->setRotation(degrees);
        scene->addChild(sprite);
    }
    director.runWithScene(scene.get());
    return scene;
}

}  // namespace

int main() {
    const char* noop = std::getenv("GALLIUM_NOOP");
    const bool rasterises = !noop || std::string_view(noop) != "1";
    kestar::OffscreenSurface surface(BareLoop::kWidth, BareLoop::kHeight);
    BareLoop bare;
    const Work bareFrame = [&] {
        bare.drawFrame();
        surface.finish();
    };
    const auto measure = [&](const std::string& how, const Work& turn) {
        const Work frame = [&] {
            turn();
            Director::getInstance().mainLoop(kFrameSeconds);
            surface.finish();
        };
        compare("10,000 sprites turned " + how + (rasterises ? "" : ", not rasterised"), frame, "bare OpenGL ES loop",
                bareFrame, rasterises ? 1.05 : 8);
        if (rasterises) return;
        reportCount("  allocations in a steady frame", countAllocations(frame), 0);
        reportCount("  draw calls", Renderer::getInstance().getStatistics().drawCalls, 1);
    };
    {
        const RefPtr<Scene> scene = showSprites(bare);
        measure("directly", [&] {
            for (const auto& sprite : scene->getChildren()) {
                sprite->setRotation(sprite->getRotation() < 359 ? sprite->getRotation() + 1 : 0);
            }
        });
        for (const auto& sprite : scene->getChildren()) {
            sprite->runAction(makeRef<RepeatForever>(makeRef<RotateBy>(6.0f, Vec2{360, 360})));
        }
        measure("by actions", [] {});
    }
    runShutdownSteps();
}
