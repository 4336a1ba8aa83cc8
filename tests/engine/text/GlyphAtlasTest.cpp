/*
 * Draws labels on a small offscreen surface and compares the pixels read back, to show that a
 * label looks the same after the shared glyph atlas has been emptied. Memory use is judged by the
 * atlas's page count and by the number of live GL objects. Renderer and atlas outlive a single
 * fixture, so its destructor runs the shutdown steps.
 */
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>

#include "desktop/OffscreenSurface.h"
#include "engine/base/Shutdown.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"

namespace vantor2d {
namespace {

constexpr int kSide = 64;

class GlyphAtlasTest : public testing::Test {
protected:
    GlyphAtlasTest() {
        renderer.setViewport({0, 0, kSide, kSide});
        renderer.setViewProjection(glm::ortho(0.0f, float{kSide}, 0.0f, float{kSide}));
    }
    ~GlyphAtlasTest() override { runShutdownSteps(); }

    std::vector<uint8_t> drawFrame(Label& label) {
        renderer.beginFrame();
        label.visit(renderer, translation({kSide / 2.0f, kSide / 2.0f, 0}));
        auto pixels = renderer.readPixels({0, 0, kSide, kSide});
        drainAutoreleasePool();
        return pixels;
    }

    // Declared first, so it is built before the renderer and the atlas are fetched, and it is
    // destroyed after the destructor's body has run the shutdown steps.
    kestar::OffscreenSurface surface{kSide, kSide};
    Renderer& renderer = Renderer::getInstance();
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
};

TEST_F(GlyphAtlasTest, StaysBoundedAndLabelsSurviveItsStartingAfresh) {
    const auto label = Label::create("a中", "", 24);
    label->enableOutline({255, 0, 0, 255}, 2);
    const auto before = drawFrame(*label);
    EXPECT_EQ(renderer.getStatistics().drawCalls, 1);
    const size_t objects = Renderer::getLiveGLObjectCount();

    const auto flood = Label::create("天地玄黄宇宙洪荒日月", "", 1);
    // Ten characters at thirty sizes ask for up to 300 large glyphs. The object count taken before
    // the loop already includes what the first label needed.
    for (int size = 220; size < 250; ++size) {
        flood->setFontSize(static_cast<float>(size));
        drawFrame(*flood);
        ASSERT_LT(Renderer::getLiveGLObjectCount(), objects + GlyphAtlas::kMaxPages);
    }
    EXPECT_LT(atlas.getPageCount(), GlyphAtlas::kMaxPages);
    EXPECT_EQ(drawFrame(*label), before);

    // Emptied as when memory runs short, it hands out none of the pages that are gone once other text is drawn.
    atlas.purge();
    drawFrame(*Label::create("other", "", 30));
    // Passing through the empty text makes the next call a real change, so the glyphs have to be
    // asked for anew.
    label->setString("");
    label->setString("a中");
    EXPECT_EQ(drawFrame(*label), before);
}

TEST_F(GlyphAtlasTest, ALabelOutOfViewHasItsSizeButDrawsNoGlyph) {
    const auto label = Label::create("far away", "", 24);
    // With the frame's own shift of 32 the label sits at a height of 532, far above the 64 units
    // in view.
    label->setPosition({0, 500});
    drawFrame(*label);
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_EQ(atlas.getPageCount(), 0);
}

}  // namespace
}  // namespace vantor2d
