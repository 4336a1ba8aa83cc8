/*
 * Lays points along the node's path and draws them as a textured ribbon that fades with age. Each
 * update ages the points, drops the expired ones and may add the present position; draw then joins
 * neighbouring points with quads. The points are in the parent's coordinates, so visit keeps the
 * parent's transform for draw to use. Nothing is laid until setPosition has been called.
 */
#include "engine/drawing/MotionStreak.h"

#include "engine/render/Renderer.h"
#include "engine/sprites/TextureCache.h"

namespace vantor2d {
namespace {

// Over a minute of movement; it bounds a ribbon that never fades.
constexpr size_t kMaxPoints = 4096;

}  // namespace

bool MotionStreak::initWithFade(float fade, float minSegment, float stroke, Color3B color, const std::string& file) {
    const RefPtr<Texture2D> texture = TextureCache::getInstance().addImage(file);
    if (!texture) return false;

    // Fields change only from here on, after the texture has loaded.
    texture_ = texture;
    blend_ = texture->hasPremultipliedAlpha() ? kBlendPremultiplied : kBlendStraightAlpha;
    fade_ = fade;
    // A stroke of 20 with a negative minSegment gives a step of 4.
    minSegment_ = minSegment < 0 ? stroke / 5 : minSegment;
    stroke_ = stroke;
    setColor(color);
    reset();
    scheduleUpdate();
    return true;
}

void MotionStreak::setPosition(Vec2 position) {
    Node::setPosition(position);
    placed_ = true;
}

void MotionStreak::onEnter() {
    Node::onEnter();
    // Leaving a scene may have stopped the update.
    if (texture_) scheduleUpdate();
}

void MotionStreak::update(float delta) {
    if (!placed_) return;
    reportChange();
    for (Point& point : points_) point.age += delta;
    // The negated test also drops points when the comparison with fade_ cannot hold, as with a
    // fade of 0 or NaN.
    std::erase_if(points_, [this](const Point& point) { return !(point.age < fade_); });

    const Vec2 head = getPosition();
    // With no points left the distance test is skipped, so a node at rest lays a new point once
    // its old ones have expired.
    if (!points_.empty()) {
        const float distance = head.distance(points_.back().position);
        // The test for 0 matters when minSegment_ is 0: two equal points would make a segment
        // without direction.
        if (distance == 0 || distance < minSegment_) return;
    }
    if (points_.size() == kMaxPoints) points_.erase(points_.begin());
    points_.push_back({head});
}

void MotionStreak::visit(Renderer& renderer, const Mat4& parentTransform) {
    parentTransform_ = parentTransform;
    Node::visit(renderer, parentTransform);
}

void MotionStreak::draw(Renderer& renderer, const Mat4& /*transform*/) {
    if (!texture_ || points_.size() < 2) return;
    const Material material{texture_.get(), blend_};
    V3F_C4B_T2F_Quad quad;
    for (size_t index = 0; index < points_.size(); ++index) {
        const Vec2 left = points_[index].position + getHalfStrokeAt(index);
        const Vec2 right = points_[index].position - getHalfStrokeAt(index);
        const Color4B color = getColorAt(index);
        const float v = static_cast<float>(index) / static_cast<float>(points_.size() - 1);
        // The previous point's edge moves from the bottom of the quad to the top, and this point
        // becomes the new bottom. At index 0 there is no previous edge yet, so drawing starts at
        // index 1.
        quad = {quad.bl, {{left.x, left.y}, color, {0, v}}, quad.br, {{right.x, right.y}, color, {1, v}}};
        if (index > 0) renderer.drawQuad(material, quad, parentTransform_);
    }
}

// Square to the mean of the two segments that meet at the point.
Vec2 MotionStreak::getHalfStrokeAt(size_t index) const {
    const Vec2 here = points_[index].position;
    // At either end the index is clamped to the point itself, so the missing segment has no length
    // and the other one sets the direction.
    const Vec2 in = (here - points_[index > 0 ? index - 1 : 0].position).normalized();
    const Vec2 out = (points_[std::min(index + 1, points_.size() - 1)].position - here).normalized();
    // Where the path doubles straight back, in + out is zero and has no direction, so the incoming
    // segment is used alone.
    const Vec2 along = (in == -out ? in : in + out).normalized();
    return Vec2{-along.y, along.x} * (stroke_ / 2);
}

Color4B MotionStreak::getColorAt(size_t index) const {
    // Alpha falls linearly with age: at 0.5 s of a 2 s fade with opacity 200 it is 0.75 * 200 =
    // 150.
    const auto alpha = saturate<uint8_t>((1 - points_[index].age / fade_) * static_cast<float>(getDisplayedOpacity()));
    // A source factor of one means that blending will not multiply by alpha, so the colour is
    // multiplied here: a channel of 200 at alpha 150 becomes 117.
    const int weight = blend_.src == kBlendOne ? alpha : 255;
    const auto scale = [weight](uint8_t channel) { return static_cast<uint8_t>(channel * weight / 255); };
    const Color3B color = getDisplayedColor();
    return {scale(color.r), scale(color.g), scale(color.b), alpha};
}

}  // namespace vantor2d
