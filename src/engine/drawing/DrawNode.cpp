/*
 * Builds coloured quads for lines and rectangle outlines and keeps them in quads_, in the order
 * they were added. Each draw call submits them all, with the node's displayed opacity applied to
 * copies. Half the line width lies on either side of the given coordinates.
 */
#include "engine/drawing/DrawNode.h"

#include "engine/render/Renderer.h"

namespace vantor2d {
namespace {

Color4B toBytes(Color4F color) {
    // Adding a half rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
    const auto byte = [](float channel) { return saturate<uint8_t>(channel * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace

void DrawNode::drawLine(Vec2 from, Vec2 to, Color4F color) {
    const Vec2 along = (to - from).normalized() * halfWidth_;
    // A quarter turn of the direction gives the offset to the line's edges. From (0, 0) to (10, 0)
    // with a half width of 1, along is (1, 0) and side is (0, 1), so the quad spans y from -1 to
    // 1.
    const Vec2 side{-along.y, along.x};
    const auto vertex = [bytes = toBytes(color)](Vec2 point) { return V3F_C4B_T2F{{point.x, point.y}, bytes}; };
    quads_.push_back({vertex(from + side), vertex(from - side), vertex(to + side), vertex(to - side)});
    reportChange();
}

void DrawNode::drawRect(Vec2 corner, Vec2 opposite, Color4F color) {
    const auto fill = [&](float left, float bottom, float right, float top) {
        quads_.push_back(makeQuad({{left, bottom}, {right - left, top - bottom}}, toBytes(color)));
    };
    const Vec2 margin{halfWidth_, halfWidth_};
    const Vec2 low = Vec2{std::min(corner.x, opposite.x), std::min(corner.y, opposite.y)} - margin;
    const Vec2 high = Vec2{std::max(corner.x, opposite.x), std::max(corner.y, opposite.y)} + margin;
    const Vec2 innerLow = low + margin * 2;
    // The inner edge never falls below innerLow. For corners (0, 0) and (10, 1) with a half width
    // of 1, high.y - 2 is 0 and innerLow.y is 1, so 1 is used and the two sides get no height
    // instead of a negative one.
    const Vec2 innerHigh{std::max(high.x - 2 * halfWidth_, innerLow.x), std::max(high.y - 2 * halfWidth_, innerLow.y)};

    // The sides do not overlap, so that a translucent outline has no darker corners.
    fill(low.x, low.y, high.x, innerLow.y);
    fill(low.x, innerHigh.y, high.x, high.y);
    fill(low.x, innerLow.y, innerLow.x, innerHigh.y);
    fill(innerHigh.x, innerLow.y, high.x, innerHigh.y);
    reportChange();
}

void DrawNode::draw(Renderer& renderer, const Mat4& transform) {
    // The quad is a copy, so fading does not build up from frame to frame. Its corners share one
    // alpha: 128 at opacity 128 gives 64.
    for (V3F_C4B_T2F_Quad quad : quads_) {
        const auto alpha = static_cast<uint8_t>(quad.tl.colors.a * getDisplayedOpacity() / 255);
        quad.tl.colors.a = quad.bl.colors.a = quad.tr.colors.a = quad.br.colors.a = alpha;
        renderer.drawQuad({}, quad, transform);
    }
}

}  // namespace vantor2d
