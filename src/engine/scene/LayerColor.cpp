/*
 * Draws a rectangle as a single quad whose four corners get their colours from getCornerColor().
 * The plain layer gives the same colour to each, and the gradient overrides that method to mix two
 * colours, leaving the drawing itself unchanged.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace vantor2d {

// Takes the window's size at this moment and does not follow later changes.
bool LayerColor::initWithColor(Color4B color) {
    const Size window = Director::getInstance().getWinSize();
    return initWithColor(color, window.width, window.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

Color4B LayerColor::getCornerColor(Vec2 /*corner*/) const {
    const Color3B color = getDisplayedColor();
    return {color.r, color.g, color.b, getDisplayedOpacity()};
}

void LayerColor::draw(Renderer& renderer, const Mat4& transform) {
    // Games cover the screen with clear layers to catch touches. Those cost nothing.
    if (getDisplayedOpacity() == 0 && blend_ == kBlendStraightAlpha && !renderer.isDrawingStencil()) return;

    const Size size = getContentSize();
    const auto corner = [&](float x, float y) {
        // Positions run from 0 to 1, but colours are asked for from -1 to 1 around the centre. The
        // corner (1, 0) lies at (width, 0) and asks for (1, -1).
        return V3F_C4B_T2F{{x * size.width, y * size.height, 0}, getCornerColor({2 * x - 1, 2 * y - 1})};
    };
    renderer.drawQuad({.blend = blend_}, {corner(0, 1), corner(0, 0), corner(1, 1), corner(1, 0)}, transform);
}

bool LayerGradient::initWithColor(Color4B start, Color4B end, Vec2 vector) {
    endColor_ = {end.r, end.g, end.b};
    startOpacity_ = start.a;
    endOpacity_ = end.a;
    vector_ = vector;
    // Starts fully opaque, because the start's own alpha is kept apart and multiplied in for each
    // corner. Passing it here would apply it twice.
    return LayerColor::initWithColor({start.r, start.g, start.b, 255});
}

Color4B LayerGradient::getCornerColor(Vec2 corner) const {
    const Vec2 direction = vector_.normalized();
    const float reach = compressed_ ? std::abs(direction.x) + std::abs(direction.y) : std::numbers::sqrt2_v<float>;
    // Gives 0 for the start colour and 1 for the end. With the vector (0, -1), compressed makes
    // the reach 1, so corners with y = 1 get 0 and those with y = -1 get 1. Otherwise the reach is
    // about 1.41 and they get about 0.15 and 0.85. Without a direction the start colour fills
    // everything.
    const float along = direction == Vec2() ? 0 : (1 + corner.dot(direction) / reach) / 2;
    const auto mix = [&](float start, float end) { return saturate<uint8_t>(start + (end - start) * along + 0.5f); };

    const Color3B start = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    return {mix(start.r, endColor_.r), mix(start.g, endColor_.g), mix(start.b, endColor_.b),
            mix(startOpacity_ * opacity, endOpacity_ * opacity)};
}

}  // namespace vantor2d
