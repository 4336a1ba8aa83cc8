/*
 * Draws into a strip of eight pixels by one and reads it back as a string with one letter for each
 * column, so that overlaps, clips and lost draws show by position. Draws are queued and merged
 * into batches, and picture() shows their outcome; the draw call statistics tell whether merging
 * happened. Scopes for stencils, scissors, targets and views change the state for the draws made
 * while they live, and their destructors restore it.
 */
#include <glm/ext/matrix_transform.hpp>

#include "engine/render/GLProgram.h"
#include "engine/render/RenderScopes.h"
#include "support/PictureTest.h"

namespace vantor2d {
namespace {

constexpr int kWidth = 8;
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

class RendererTest : public PictureTest<kWidth, 1> {
protected:
    // A Rect is an origin and a size, hence the subtraction.
    static Rect columns(float from, float to) { return {{from, 0}, {to - from, 1}}; }
    void fill(float from, float to, Color4B color) { renderer.drawSolidRect(columns(from, to), color, kIdentity); }

    static RefPtr<Texture2D> makeTexture(std::vector<uint8_t> bytes, PixelFormat format = PixelFormat::RGB888,
                                         int width = 1) {
        auto texture = makeRef<Texture2D>();
        EXPECT_TRUE(texture->initWithData(bytes, format, width, 1, {1, 1}));
        return texture;
    }
};

TEST_F(RendererTest, MergesQuadsAndTrianglesOfOneMaterialInOrder) {
    const V3F_C4B_T2F corners[] = {{{0, -9}, kGreen}, {{0, 9}, kGreen}, {{50, 0}, kGreen}};
    const uint16_t indices[] = {0, 1, 2};
    fill(0, 8, kRed);
    // Moved by 2, the triangle covers every column from 2 to the right edge. Blue then covers 4
    // and 5, so the picture also proves that merging keeps the order of drawing.
    renderer.drawTriangles({}, corners, indices, translation({2, 0, 0}));
    fill(4, 6, kBlue);
    EXPECT_EQ(picture(), "rrggbbgg");
    EXPECT_EQ(renderer.getStatistics().drawCalls, 1);
}

TEST_F(RendererTest, SplitsWhatSixteenBitIndicesCannotReach) {
    // 20,000 quads have 80,000 vertices, more than the 65,536 a 16-bit index can address, so two
    // draws are needed. The green quad comes last and shows that the second draw starts from the
    // right vertices.
    std::vector quads(20'000, makeQuad(columns(0, 2), kRed));
    quads.back() = makeQuad(columns(2, 4), kGreen);
    renderer.drawQuads({}, quads, kIdentity);
    EXPECT_EQ(picture(), "rrgg....");
    EXPECT_EQ(renderer.getStatistics().drawCalls, 2);
}

TEST_F(RendererTest, QueuedGeometryKeepsTheTextureItWasDrawnWith) {
    const uint8_t green[] = {0, 255, 0}, blue[] = {0, 0, 255};
    auto texture = makeTexture({255, 0, 0});
    // Each later change to the texture must leave the draws already queued with the contents they
    // had. Column 3 stays empty because the texture has been released by then.
    texture->drawAtPoint({0, 0});
    texture->initWithData(green, PixelFormat::RGB888, 1, 1, {1, 1});
    texture->drawAtPoint({1, 0});
    texture->updateWithData(blue, 0, 0, 1, 1);
    texture->drawAtPoint({2, 0});
    texture->releaseGLTexture();
    texture->drawAtPoint({3, 0});
    // This texture loses its last pointer here at the end of the statement, before the picture is
    // taken, so the queued draw must keep what it needs.
    makeTexture({255, 255, 255})->drawAtPoint({4, 0});
    EXPECT_EQ(picture(), "rgb.w...");
}

TEST_F(RendererTest, EveryColourFormatShowsWhatWasConvertedToIt) {
    using enum PixelFormat;
    // Channels of 0 and 255 survive the formats with few bits unchanged, so one expected picture
    // serves all.
    const uint8_t source[] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    for (const PixelFormat format : {BGRA8888, RGBA8888, RGB888, RGB565, RGBA4444, RGB5A1}) {
        renderer.beginFrame();
        makeTexture(convertPixels(source, false, *findPixelFormat(format)), format, 3)->drawInRect(columns(0, 3));
        EXPECT_EQ(picture(), "rgb.....") << getPixelFormatName(format);
    }
}

TEST_F(RendererTest, StencilsAndScissorsNestAndRestore) {
    {
        StencilScope outer(renderer);
        fill(1, 7, kWhite);
        outer.beginContent();
        fill(0, 8, kRed);
        {
            const ScissorScope scissor(renderer, columns(0, 6), kIdentity);
            // Nested scissors intersect: columns 0 to 6 and 2 to 8 leave 2 to 6. The inverted
            // stencil then cuts out 3 and 4, so green reaches only columns 2 and 5.
            const ScissorScope narrower(renderer, columns(0, 6), translation({2, 0, 0}));
            StencilScope hole(renderer, true);
            fill(3, 5, kWhite);
            hole.beginContent();
            fill(0, 8, kGreen);
        }
        // With the inner scopes gone only the outer stencil applies. Blue shows in column 4, which
        // the hole had closed, but not in column 7, which lies outside the stencil.
        fill(4, 5, kBlue);
        fill(7, 8, kBlue);
    }
    fill(0, 1, kWhite);
    EXPECT_EQ(picture(), "wrgrbgr.");
}

TEST_F(RendererTest, AlphaThresholdShapesAStencilWithAnyProgram) {
    const auto mask = makeTexture({0, 100, 200, 255}, PixelFormat::A8, 4);
    // Of the alphas 0, 100, 200 and 255, or about 0, 0.39, 0.78 and 1, only the last two pass the
    // threshold of 0.5.
    StencilScope clip(renderer, false, 0.5f);
    renderer.drawQuad({mask.get(), kBlendStraightAlpha, GLProgram::getAlphaMask()}, makeQuad(columns(0, 4), kWhite),
                      kIdentity);
    clip.beginContent();
    fill(0, 8, kRed);
    EXPECT_EQ(picture(), "..rr....");
}

TEST_F(RendererTest, TargetsIgnoreOuterClipsAndMayEndOutOfTurn) {
    const auto first = makeRef<RenderTarget>(kWidth, 1), second = makeRef<RenderTarget>(kWidth, 1);
    {
        const ScissorScope scissor(renderer, columns(0, 1), kIdentity);
        // The optional lets this scope end before the one opened inside it. Red lands in columns 2
        // and 3 of the target although the scissor allows only column 0 on the screen.
        std::optional<TargetScope> outer(std::in_place, renderer, *first);
        fill(2, 4, kRed);
        const TargetScope inner(renderer, *second);
        fill(4, 6, kGreen);
        outer.reset();
        // Ending the outer scope has ended the inner one too, so blue goes to the screen, where
        // the scissor cuts it to column 0. Had it gone to the second target, its green would be
        // covered below.
        fill(0, 8, kBlue);
    }
    first->getTexture()->drawAtPoint({});
    EXPECT_EQ(picture(), "b.rr....");
    second->getTexture()->drawAtPoint({});
    EXPECT_EQ(picture(), "b.rrgg..");
}

TEST_F(RendererTest, CullsOnlyWhatCannotShow) {
    EXPECT_TRUE(renderer.isInView(columns(7, 9), kIdentity));
    EXPECT_FALSE(renderer.isInView(columns(7, 9), translation({2, 0, 0})));
    {
        const ScissorScope scissor(renderer, columns(2, 4), kIdentity);
        EXPECT_FALSE(renderer.isInView(columns(5, 6), kIdentity));
        // The visible rectangle is given in the space of the transform: columns 2 to 4, moved back
        // by 1.
        EXPECT_EQ(renderer.getVisibleRect(translation({1, 0, 0})), columns(1, 3));
    }
    const Mat4 towardsHorizon = glm::lookAt(glm::vec3(0, 0, 1), glm::vec3(0, 9, 1), glm::vec3(0, 0, 1));
    const ViewScope view(renderer, glm::perspective(1.0f, 1.0f, 0.1f, 1e4f) * towardsHorizon);
    // The view stands 1 above the ground and looks along y. At a distance of 5000, within the far
    // plane at 10,000, the square shrinks to far less than a pixel but still counts as in view.
    EXPECT_TRUE(renderer.isInView({{0, 5000}, {1, 1}}, kIdentity));
}

TEST_F(RendererTest, LeavesOutAQuadThatCannotShowWithoutEndingTheBatch) {
    const auto texture = makeTexture({0, 0, 255});
    renderer.drawQuadIfInView({}, makeQuad(columns(0, 2), kRed), kIdentity);
    // Moved to columns 9 to 11 this quad is out of sight. Its texture differs from its neighbours'
    // material, so queuing it would break the one batch into three.
    renderer.drawQuadIfInView({texture.get()}, makeQuad(columns(7, 9), kWhite), translation({2, 0, 0}));
    renderer.drawQuadIfInView({}, makeQuad(columns(7, 9), kGreen), translation({-1, 0, 0}));
    EXPECT_EQ(picture(), "rr....gg");
    EXPECT_EQ(renderer.getStatistics().drawCalls, 1);
}

}  // namespace
}  // namespace vantor2d
