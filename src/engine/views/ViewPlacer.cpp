#include "engine/views/ViewPlacer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace vantor2d::ui {
namespace {

int toPixel(float value) {
    constexpr float kFarthest = 1 << 24;
    return static_cast<int>(std::lround(std::clamp(value, -kFarthest, kFarthest)));
}

// Where the rectangle's corners land through the projection, from the bottom left of the surface. Nothing when a
// corner lies behind the eye or the numbers have run away.
std::optional<Rect> project(const Renderer& renderer, Size size, const Mat4& transform) {
    const Mat4 toClip = renderer.getViewProjection() * transform;
    const PixelRect viewport = renderer.getViewport();
    float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{size.width, 0}, Vec2{0, size.height}, Vec2{size.width, size.height}}) {
        const glm::vec4 clip = toClip * glm::vec4(corner.x, corner.y, 0, 1);
        if (!(clip.w > 0)) return std::nullopt;
        const float pixelX = viewport.x + (clip.x / clip.w + 1) / 2 * viewport.width;
        const float pixelY = viewport.y + (clip.y / clip.w + 1) / 2 * viewport.height;
        if (!std::isfinite(pixelX) || !std::isfinite(pixelY)) return std::nullopt;
        left = std::min(left, pixelX);
        right = std::max(right, pixelX);
        bottom = std::min(bottom, pixelY);
        top = std::max(top, pixelY);
    }
    return Rect{{left, bottom}, {right - left, top - bottom}};
}

}  // namespace

void ViewPlacer::drawn(NativeView& view, const Renderer& renderer, Size size, const Mat4& transform) {
    // A picture of a render texture or of a grid effect is not where the surface shows the widget.
    if (renderer.isDrawingOffScreen()) return;
    drawn_ = true;
    const GLView* surface = Director::getInstance().getOpenGLView();
    const std::optional<Rect> area = project(renderer, size, transform);
    if (!surface || !area) return hide(view);

    const float surfaceHeight = surface->getFrameSize().height * surface->getFrameZoomFactor();
    const int left = toPixel(area->getMinX());
    const int top = toPixel(surfaceHeight - area->getMaxY());
    send(view, {.x = left,
                .y = top,
                .width = toPixel(area->getMaxX()) - left,
                .height = toPixel(surfaceHeight - area->getMinY()) - top,
                .shown = true});
}

void ViewPlacer::checkDrawn(NativeView& view) {
    if (!std::exchange(drawn_, false)) hide(view);
}

void ViewPlacer::hide(NativeView& view) {
    ViewPlacement hidden = sent_;
    hidden.shown = false;
    send(view, hidden);
}

void ViewPlacer::send(NativeView& view, const ViewPlacement& placement) {
    if (placement == sent_) return;
    sent_ = placement;
    view.place(placement);
}

}  // namespace vantor2d::ui
