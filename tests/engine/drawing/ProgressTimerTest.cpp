/*
 * Draws a progress timer over a four-coloured picture and compares the pixels with strings of
 * colour letters, row by row from the top, where a dot is a pixel left empty. Each case builds a
 * fresh timer, sets its bar or sweep options and renders one frame.
 */
#include "engine/drawing/ProgressTimer.h"
#include "support/PictureTest.h"

namespace vantor2d {
namespace {

class ProgressTimerTest : public PictureTest<4, 4> {
protected:
    // Over a picture whose quarters are red, green, blue and white.
    static RefPtr<ProgressTimer> makeTimer(float percentage, Vec2 midpoint) {
        const uint8_t quarters[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
        const auto texture = makeRef<Texture2D>();
        texture->initWithData(quarters, PixelFormat::RGB888, 2, 2, {2, 2});
        // Without smoothing each texel becomes a sharp 2 by 2 block at scale 2, so that a pixel
        // has exactly one letter.
        texture->setAliasTexParameters();
        auto timer = ProgressTimer::create(Sprite::createWithTexture(texture.get()));
        timer->setPosition({2, 2});
        timer->setScale(2);
        timer->setPercentage(percentage);
        timer->setMidpoint(midpoint);
        return timer;
    }

    std::string pictureOf(Node& node) {
        renderer.beginFrame();
        node.visit();
        return picture();
    }
};

TEST_F(ProgressTimerTest, BarGrowsFromItsMidpointWithoutStretchingThePicture) {
    // A midpoint y of 1 is the top edge, and a rate of 0 keeps that axis at full size. At 50
    // percent from the centre both axes shrink to two pixels, leaving ".rg." and ".bw." in the
    // middle rows. 900 percent counts as full and NaN as empty.
    const struct {
        float percentage;
        Vec2 midpoint, rate;
        const char* expected;
    } cases[] = {
        {75, {0, 1}, {1, 0}, "rrg. rrg. bbw. bbw."},  {25, {1, 0}, {1, 0}, "...g ...g ...w ...w"},
        {25, {0, 1}, {0, 1}, "rrgg .... .... ...."},  {50, {0.5f, 0.5f}, {1, 1}, ".... .rg. .bw. ...."},
        {900, {0, 0}, {1, 1}, "rrgg rrgg bbww bbww"}, {NAN, {0, 0}, {1, 0}, ".... .... .... ...."},
    };
    for (const auto& [percentage, midpoint, rate, expected] : cases) {
        const auto timer = makeTimer(percentage, midpoint);
        timer->setType(ProgressTimer::Type::Bar);
        timer->setBarChangeRate(rate);
        EXPECT_EQ(pictureOf(*timer), expected);
    }
}

TEST_F(ProgressTimerTest, SweepRunsFromTheTopEitherWayRound) {
    // 10 percent is 36 degrees clockwise from the top. The centre of the third pixel in the top
    // row lies at about 18 degrees and is drawn; its right neighbour lies at 45 and is not.
    const struct {
        float percentage;
        Vec2 midpoint;
        bool reverse;
        const char* expected;
    } cases[] = {
        {0, {0.5f, 0.5f}, false, ".... .... .... ...."},  {10, {0.5f, 0.5f}, false, "..g. .... .... ...."},
        {75, {0.5f, 0.5f}, false, "..gg ..gg bbww bbww"}, {100, {0.5f, 0.5f}, false, "rrgg rrgg bbww bbww"},
        {25, {0.5f, 0.5f}, true, "rr.. rr.. .... ...."},  {25, {0.75f, 0.25f}, true, "rrg. rrg. bbw. ...."},
    };
    for (const auto& [percentage, midpoint, reverse, expected] : cases) {
        const auto timer = makeTimer(percentage, midpoint);
        timer->setReverseDirection(reverse);
        EXPECT_EQ(pictureOf(*timer), expected);
    }
}

}  // namespace
}  // namespace vantor2d
