/*
 * Turns a frame size, a requested design size and a policy into one scale and one margin, which
 * the conversions between points and pixels then share. Both size setters end in layOut, which
 * works everything out again from the stored inputs, so they may be called in either order. The
 * zoom takes no part in the layout and matters only for surface pixels.
 */
#include "engine/platform/GLView.h"

#include "engine/base/Shutdown.h"

namespace vantor2d {
namespace {

// Layout divides by sizes, so a zero or NaN let in here would spread into the scale and the
// converted points.
bool isExtent(float value) {
    return std::isfinite(value) && value > 0;
}

}  // namespace

const GLContextAttrs& GLView::getGLContextAttrs() {
    return immortal<GLContextAttrs>();
}

void GLView::setGLContextAttrs(const GLContextAttrs& attributes) {
    immortal<GLContextAttrs>() = attributes;
}

void GLView::setFrameSize(float width, float height) {
    if (!isExtent(width) || !isExtent(height)) return;
    frameSize_ = {width, height};
    layOut();
}

void GLView::setFrameZoomFactor(float zoom) {
    if (isExtent(zoom)) zoom_ = zoom;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!isExtent(width) || !isExtent(height) || policy > ResolutionPolicy::FixedWidth) return;
    requestedSize_ = {width, height};
    policy_ = policy;
    layOut();
}

void GLView::layOut() {
    // Starts from the requested size each time, since FixedHeight and FixedWidth overwrite one
    // side of designSize_ below.
    designSize_ = requestedSize_.value_or(frameSize_);
    if (frameSize_ != Size()) {
        scale_ = {frameSize_.width / designSize_.width, frameSize_.height / designSize_.height};
        switch (policy_) {
            case ResolutionPolicy::ExactFit: break;
            // A 960x640 design in a 1920x1080 frame has scales 2 and 1.6875. NoBorder takes 2 and
            // gets a vertical margin of (1080 - 1280) / 2 = -100; ShowAll takes 1.6875 and gets
            // bars of (1920 - 1620) / 2 = 150.
            case ResolutionPolicy::NoBorder: scale_.x = scale_.y = std::max(scale_.x, scale_.y); break;
            case ResolutionPolicy::ShowAll: scale_.x = scale_.y = std::min(scale_.x, scale_.y); break;
            case ResolutionPolicy::FixedHeight:
                scale_.x = scale_.y;
                designSize_.width = std::ceil(frameSize_.width / scale_.x);
                break;
            case ResolutionPolicy::FixedWidth:
                scale_.y = scale_.x;
                designSize_.height = std::ceil(frameSize_.height / scale_.y);
                break;
        }
        margin_ =
            Vec2{frameSize_.width - designSize_.width * scale_.x, frameSize_.height - designSize_.height * scale_.y} /
            2;
    }
    viewport_ = {{}, designSize_};
}

Size GLView::getVisibleSize() const {
    if (policy_ != ResolutionPolicy::NoBorder) return designSize_;
    return {frameSize_.width / scale_.x, frameSize_.height / scale_.y};
}

Vec2 GLView::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    return Vec2{designSize_.width - visible.width, designSize_.height - visible.height} / 2;
}

Rect GLView::convertToPixels(const Rect& points) const {
    // The margin is in frame pixels, so it is added before the zoom.
    return {(Vec2{points.origin.x * scale_.x, points.origin.y * scale_.y} + margin_) * zoom_,
            Size{points.size.width * scale_.x, points.size.height * scale_.y} * zoom_};
}

Vec2 GLView::convertToViewPoint(Vec2 framePixel) const {
    return {(framePixel.x - margin_.x) / scale_.x, (framePixel.y - margin_.y) / scale_.y};
}

}  // namespace vantor2d
