/*
 * Draws part of a sprite's quad, as a rectangle for a bar or as a triangle fan for a sweep. Both
 * work out their corners as shares of a unit square, and getVertexAt turns each share into a
 * position, a texture coordinate and a colour from the sprite's quad. The setters clamp the
 * percentage, midpoint and rate, so the drawing code relies on their ranges.
 */
#include "engine/drawing/ProgressTimer.h"

#include <array>

#include "engine/render/Renderer.h"

namespace vantor2d {
namespace {

// NaN gives 0.
float clampTo(float value, float limit) {
    return value > 0 ? std::min(value, limit) : 0;
}

struct Span {
    float from, to;
};

Span getBarSpan(float midpoint, float rate, float share) {
    // The part that does not change, 1 - rate, is always shown. A rate of 0.5 at a share of 0.5
    // gives 0.5 + 0.25 = 0.75.
    const float length = 1 - rate + rate * share;
    // The span is centred on the midpoint and then pushed inside 0 to 1. With a length of 0.25,
    // midpoint 0 gives 0 to 0.25, midpoint 0.5 gives 0.375 to 0.625 and midpoint 1 gives 0.75 to
    // 1.
    const float from = clampTo(midpoint - length / 2, 1 - length);
    return {from, from + length};
}

// Where a ray, clockwise from straight up, leaves the unit square.
Vec2 hitEdge(Vec2 from, float angle) {
    const Vec2 direction{std::sin(angle), std::cos(angle)};
    const auto reach = [](float start, float step) {
        // A ray almost parallel to an axis gets a reach of 2 there. Its other reach is about 1 at
        // most, so the minimum picks that one and no division by zero happens.
        return std::abs(step) < 1e-6f ? 2 : ((step > 0 ? 1.0f : 0.0f) - start) / step;
    };
    return from + direction * std::min(reach(from.x, direction.x), reach(from.y, direction.y));
}

}  // namespace

ProgressTimer::ProgressTimer(RefPtr<Sprite> sprite) : sprite_(std::move(sprite)) {
    Node::setAnchorPoint({0.5f, 0.5f});
    if (sprite_) Node::setContentSize(sprite_->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = clampTo(percentage, 100);
    reportChange();
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = {clampTo(midpoint.x, 1), clampTo(midpoint.y, 1)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    barChangeRate_ = {clampTo(rate.x, 1), clampTo(rate.y, 1)};
}

void ProgressTimer::updateColor() {
    if (!sprite_) return;
    // The sprite is outside the tree, so its colour and opacity are set from here; getVertexAt
    // then reads the colour from its quad.
    sprite_->setColor(getDisplayedColor());
    sprite_->setOpacity(getDisplayedOpacity());
}

void ProgressTimer::draw(Renderer& renderer, const Mat4& transform) {
    if (!sprite_) return;
    if (type_ == Type::Bar) {
        drawBar(renderer, transform);
    } else if (percentage_ > 0) {
        drawSweep(renderer, transform);
    }
}

// Interpolating the sprite's own quad serves flipped, trimmed and rotated frames alike.
V3F_C4B_T2F ProgressTimer::getVertexAt(Vec2 share) const {
    const V3F_C4B_T2F_Quad& quad = sprite_->getQuad();
    const auto mix = [share](auto corner, auto right, auto top) {
        return corner + (right - corner) * share.x + (top - corner) * share.y;
    };
    return {mix(quad.bl.vertices, quad.br.vertices, quad.tl.vertices),
            quad.bl.colors,
            {mix(quad.bl.texCoords.u, quad.br.texCoords.u, quad.tl.texCoords.u),
             mix(quad.bl.texCoords.v, quad.br.texCoords.v, quad.tl.texCoords.v)}};
}

void ProgressTimer::drawBar(Renderer& renderer, const Mat4& transform) const {
    const Span x = getBarSpan(midpoint_.x, barChangeRate_.x, percentage_ / 100);
    const Span y = getBarSpan(midpoint_.y, barChangeRate_.y, percentage_ / 100);
    renderer.drawQuad({sprite_->getTexture(), sprite_->getBlendFunc()},
                      {getVertexAt({x.from, y.to}), getVertexAt({x.from, y.from}), getVertexAt({x.to, y.to}),
                       getVertexAt({x.to, y.from})},
                      transform);
}

void ProgressTimer::drawSweep(Renderer& renderer, const Mat4& transform) const {
    // The fan's triangles all start at vertex 0, the pivot. Seven vertices are the most it needs:
    // the pivot, the top point, four corners and the end of the sweep.
    static constexpr uint16_t kFan[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6};
    // The other way round is the mirror image of a clockwise sweep.
    const auto mirror = [this](Vec2 point) { return reverse_ ? Vec2{1 - point.x, point.y} : point; };
    // The sweep is worked out clockwise on the mirrored pivot, and add mirrors each point back.
    const Vec2 pivot = mirror(midpoint_);
    const float sweep = 2 * kPi * percentage_ / 100;

    std::array<V3F_C4B_T2F, 7> fan;
    size_t count = 0;
    const auto add = [&](Vec2 point) { fan[count++] = getVertexAt(mirror(point)); };
    add(pivot);
    add({pivot.x, 1});
    // The corners come in clockwise order from the top, so the first one beyond the sweep ends the
    // loop.
    for (const Vec2 corner : {Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}}) {
        // Passing x before y measures the angle from straight up. From a central pivot the top
        // right corner is at pi/4, and the bottom left one, on the far side, at 2 pi - 3 pi/4 = 5
        // pi/4.
        const float fromTop = std::atan2(std::abs(corner.x - pivot.x), corner.y - pivot.y);
        if ((corner.x > 0 ? fromTop : 2 * kPi - fromTop) > sweep) break;
        add(corner);
    }
    add(hitEdge(pivot, sweep));
    // At 25 percent from the centre the fan holds the pivot, (0.5, 1), (1, 1) and (1, 0.5): 4
    // vertices, so 2 triangles and 6 indices.
    renderer.drawTriangles({sprite_->getTexture(), sprite_->getBlendFunc()}, std::span(fan).first(count),
                           std::span(kFan).first((count - 2) * 3), transform);
}

}  // namespace vantor2d
