/*
 * Places the inner container behind the view's window and draws the scroll bars after it. The
 * scroll offset is not stored: getOffset derives it from the container's bounding box and
 * setOffset turns it back into a position, both measured against window_. Offsets grow downwards
 * but positions upwards, so the vertical one compares top edges.
 */
#include "engine/ui/ScrollView.h"

#include "engine/render/Renderer.h"

namespace vantor2d::ui {
namespace {

constexpr float kBarThickness = 5;
constexpr float kBarMargin = 3;
constexpr float kShortestBar = 20;
constexpr Color4B kBarColor{110, 110, 110, 190};

// Where a scroll bar starts along a side of the view, and how long it is.
std::pair<float, float> measureBar(float side, float offset, float range) {
    const float track = side - 2 * kBarMargin;
    // Pulling the content past an edge shortens the bar by the overshoot. For a side and a range
    // of 106, the track is 100 and the bar 50 long; at offset 53 it starts at 3 + 50 * 0.5 = 28.
    const float overshoot = std::max({0.0f, -offset, offset - range});
    const float length = std::min(track, std::max(kShortestBar, track * side / (side + range) - overshoot));
    return {kBarMargin + (track - length) * std::clamp(offset / range, 0.0f, 1.0f), length};
}

}  // namespace

ScrollView::ScrollView(RefPtr<Layout> container) : container_(std::move(container)) {
    addPart(container_);
    setClippingEnabled(true);
    setTouchEnabled(true);
}

void ScrollView::copyFrom(const ScrollView& other) {
    requestedInnerSize_ = other.requestedInnerSize_;
    direction_ = other.direction_;
    bounces_ = other.bounces_;
    showsBars_ = other.showsBars_;
    hidesBars_ = other.hidesBars_;
    Layout::copyFrom(other);
}

Size ScrollView::getInnerContainerSize() {
    arrangeIfNeeded();
    return container_->getContentSize();
}

void ScrollView::setInnerContainerSize(Size size) {
    // Has to be read before window_ changes, since it is measured against the old window. Setting
    // it against the new one keeps the distance from the top left.
    const Vec2 offset = getOffset();
    requestedInnerSize_ = size;
    window_ = getContentSize();
    container_->setContentSize({std::max(window_.width, size.width), std::max(window_.height, size.height)});
    // With bouncing on, content that a drag or motion has carried past an edge may stay there for
    // now.
    setOffset(isAtRest() || !bounces_ ? clampOffset(offset) : offset);
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // Starts from the size asked for, not the container's present one, so a container that was
    // enlarged to fill the view can shrink again with it.
    setInnerContainerSize(requestedInnerSize_);
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    requestArrangement();
}

// Read from the container, which scripts may move and scale themselves.
Vec2 ScrollView::getOffset() const {
    const Rect box = container_->getBoundingBox();
    return {-box.getMinX(), box.getMaxY() - window_.height};
}

void ScrollView::setOffset(Vec2 offset) {
    // With the container at the origin, its box shows how far its edges lie from its position, so
    // scaling is accounted for.
    container_->setPosition({});
    const Rect box = container_->getBoundingBox();
    container_->setPosition({-offset.x - box.getMinX(), offset.y + window_.height - box.getMaxY()});
}

Vec2 ScrollView::getRange() const {
    const Size size = container_->getBoundingBox().size;
    return {std::max(0.0f, size.width - window_.width), std::max(0.0f, size.height - window_.height)};
}

// An offset that is no number goes to the start.
Vec2 ScrollView::clampOffset(Vec2 offset) const {
    const Vec2 range = getRange();
    return {offset.x > 0 ? std::min(offset.x, range.x) : 0, offset.y > 0 ? std::min(offset.y, range.y) : 0};
}

void ScrollView::visitClipped(Renderer& renderer, const Mat4& transform) {
    Layout::visitClipped(renderer, transform);
    if (showsBars_) drawBars(renderer, transform);
}

void ScrollView::drawBars(Renderer& renderer, const Mat4& transform) const {
    // The bars keep full strength until kBarFadeSeconds are left, then fade: 0.15 of 0.3 seconds
    // gives one half.
    const float strength = hidesBars_ ? std::min(barSecondsLeft_ / kBarFadeSeconds, 1.0f) : 1;
    if (strength <= 0) return;

    Color4B color = kBarColor;
    color.a = saturate<uint8_t>(strength * color.a * getDisplayedOpacity() / 255);
    const Vec2 offset = getOffset();
    const Vec2 range = getRange();
    // A range below one point gets no bar, which also keeps measureBar from dividing by zero.
    if (range.x >= 1 && scrollsHorizontally()) {
        const auto [start, length] = measureBar(window_.width, offset.x, range.x);
        renderer.drawSolidRect({{start, kBarMargin}, {length, kBarThickness}}, color, transform);
    }
    if (range.y >= 1 && scrollsVertically()) {
        const auto [start, length] = measureBar(window_.height, offset.y, range.y);
        const Vec2 corner{window_.width - kBarMargin - kBarThickness, window_.height - start - length};
        renderer.drawSolidRect({corner, {kBarThickness, length}}, color, transform);
    }
}

}  // namespace vantor2d::ui
