/*
 * Averages frame times and draws them with the renderer's counts as digits made of small
 * rectangles. Frames add up in sums_ until the averaging time is reached, and the shown figures
 * change only then. Drawing formats three lines and stacks them upwards from the corner.
 */
#include "engine/scene/StatsDisplay.h"

#include <cstdio>
#include <string_view>

#include "engine/render/Renderer.h"

namespace vantor2d {
namespace {

constexpr float kAveragedSeconds = 0.5f;

// Three dots wide and five high: one octal digit is a row, from the top.
constexpr std::string_view kCharacters = "0123456789./";
constexpr uint16_t kGlyphs[] = {075557, 026227, 071747, 071717, 055711, 074717,
                                074757, 071122, 075757, 075717, 000002, 011244};
constexpr float kDot = 3;
// A glyph is 3 by 5 dots; the rest of the cell is a one-dot gap to the left, above and below.
constexpr Size kCell{4 * kDot, 7 * kDot};

void drawLine(Renderer& renderer, std::string_view text, Vec2 corner) {
    // The extra dot closes the right edge: two characters take 2 * 12 + 3 = 27 units.
    renderer.drawSolidRect({corner, {kCell.width * text.size() + kDot, kCell.height}}, {0, 0, 0, 160}, kIdentity);
    for (const char character : text) {
        const size_t index = kCharacters.find(character);
        // A character without a glyph, such as the space, leaves its cell blank.
        const unsigned glyph = index == std::string_view::npos ? 0 : kGlyphs[index];
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Row 0 is the bottom one, held in the lowest octal digit, and column 0 is that
                // digit's highest bit. For the 1, 026227, the bottom row is 7, so all three dots
                // are drawn.
                if (!(glyph >> (3 * row + 2 - column) & 1)) continue;
                const Vec2 dot = corner + Vec2{column + 1.0f, row + 1.0f} * kDot;
                renderer.drawSolidRect({dot, {kDot, kDot}}, {255, 255, 255, 255}, kIdentity);
            }
        }
        corner.x += kCell.width;
    }
}

}  // namespace

void StatsDisplay::addFrame(float delta, float busySeconds) {
    sums_ = {sums_.frames + 1, sums_.seconds + delta, sums_.busySeconds + busySeconds};
    if (sums_.seconds < kAveragedSeconds) return;
    // 30 frames in 0.5 seconds, busy for 0.15 of them, give 60 frames per second and 0.005 seconds
    // per frame.
    framesPerSecond_ = sums_.frames / sums_.seconds;
    secondsPerFrame_ = sums_.busySeconds / sums_.frames;
    sums_ = {};
}

void StatsDisplay::draw(Renderer& renderer, Vec2 corner) const {
    // Pending drawing is flushed before the counts are copied, and the copy is taken before the
    // lines are drawn, so they do not count themselves.
    renderer.flush();
    const Renderer::Statistics drawn = renderer.getStatistics();
    char lines[3][32];
    std::snprintf(lines[0], sizeof lines[0], "%.1f / %.3f", framesPerSecond_, secondsPerFrame_);
    std::snprintf(lines[1], sizeof lines[1], "%zu", drawn.drawCalls);
    std::snprintf(lines[2], sizeof lines[2], "%zu", drawn.vertices);
    for (const char* line : lines) {
        drawLine(renderer, line, corner);
        corner.y += kCell.height;
    }
}

}  // namespace vantor2d
