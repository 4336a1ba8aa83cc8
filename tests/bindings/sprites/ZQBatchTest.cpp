/*
 * Draws one-pixel sprites into a target three pixels wide and reads the red of each pixel back, so
 * position and drawing order show as three numbers. ZQBatchNode is checked for how it holds
 * sprites, ZQBatchSprite for how it draws a batch along with itself.
 */
#include "bindings/sprites/ZQBatch.h"

#include <gmock/gmock.h>

#include "desktop/OffscreenSurface.h"
#include "engine/base/Shutdown.h"
#include "engine/render/RenderScopes.h"

namespace vantor2dpython {
namespace {

using namespace vantor2d;
using testing::ElementsAre;

class ZQBatchTest : public testing::Test {
protected:
    ZQBatchTest() {
        // The texture is white, so a dot's colour comes out unchanged in the pixel.
        white->initWithData(std::vector<uint8_t>(3, 255), PixelFormat::RGB888, 1, 1, {1, 1});
        batch = RefPtr<ZQBatchNode>::adopt(ZQBatchNode::createWithTexture(white.get(), 1));
        // After this the fixture holds the only reference, and batch.reset() in a test really
        // destroys the node.
        batch->release();
    }
    ~ZQBatchTest() override {
        // Node and texture go before the shutdown steps, while the surface, a member, is still
        // alive.
        batch.reset();
        white.reset();
        runShutdownSteps();
    }

    // One pixel at x, told from the others by its red.
    template <class T = Sprite>
    RefPtr<T> makeDot(float x, uint8_t red) {
        auto dot = makeRef<T>();
        dot->setTexture(white.get());
        dot->setAnchorPoint({0, 0});
        dot->setPositionX(x);
        dot->setColor({red, 0, 0});
        return dot;
    }

    static std::vector<int> drawReds(Node& node) {
        const auto target = makeRef<RenderTarget>(3, 1);
        const TargetScope scope(Renderer::getInstance(), *target);
        node.visit();
        // Each pixel takes four bytes, which puts the reds at 0, 4 and 8.
        const auto pixels = Renderer::getInstance().readPixels({0, 0, 3, 1});
        return {pixels[0], pixels[4], pixels[8]};
    }

    kestar::OffscreenSurface surface{1, 1};
    RefPtr<Texture2D> white = makeRef<Texture2D>();
    RefPtr<ZQBatchNode> batch;
};

TEST_F(ZQBatchTest, HoldsSpritesWithoutBecomingTheirParent) {
    const auto first = makeDot(0, 10);
    const auto second = makeDot(1, 20);
    // At x = 1 within its parent this dot would land on pixel 2, which stays 0: a batched sprite's
    // own children are not drawn.
    second->addChild(makeDot(1, 30));
    batch->addChild(first.get());
    batch->addChild(second.get());

    EXPECT_THAT(batch->getDescendants(), ElementsAre(first.get(), second.get()));
    EXPECT_EQ(batch->getChildrenCount(), 2);
    EXPECT_EQ(second->getAtlasIndex(), 1);
    EXPECT_EQ(second->getParent(), nullptr);
    // One reference is the test's and two come from joining the batch; both must go when the batch
    // does.
    EXPECT_EQ(second->getReferenceCount(), 3);
    EXPECT_THAT(drawReds(*batch), ElementsAre(10, 20, 0));

    batch.reset();
    EXPECT_EQ(second->getReferenceCount(), 1);
    EXPECT_EQ(second->getBatchNode(), nullptr);
}

TEST_F(ZQBatchTest, SpriteDrawsItsBatchBeneathItselfWhileTheBatchLives) {
    batch->addChild(makeDot(0, 10).get());
    batch->addChild(makeDot(1, 20).get());
    const auto sprite = makeDot<ZQBatchSprite>(1, 99);
    sprite->setBatch(batch.get());
    // The batch is drawn from the sprite's position, so its dots move from 0 and 1 to 1 and 2. The
    // sprite then covers the 10 with its own 99.
    EXPECT_THAT(drawReds(*sprite), ElementsAre(0, 99, 20));

    // The sprite does not keep its batch alive and goes on drawing alone.
    batch.reset();
    EXPECT_THAT(drawReds(*sprite), ElementsAre(0, 99, 0));
}

}  // namespace
}  // namespace vantor2dpython
