/*
 * Drives a frame: posted tasks, actions, scheduled callbacks, a pending change of scene, then
 * drawing. mainLoop() adds the take-down after end() and drains the autorelease pool. Both it and
 * drawScene() check inFrame_, so a call from inside a frame does nothing. The rest mostly turns
 * the view's size into a viewport and projection, which render() sets each time, so a change to
 * either shows in the next drawing.
 */
#include "engine/scene/Director.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <stdexcept>

#include "engine/base/Guarded.h"
#include "engine/base/Shutdown.h"
#include "engine/base/Worker.h"
#include "engine/render/RenderScopes.h"

namespace vantor2d {
namespace {

constexpr float kFieldOfView = toRadians(60);

// Rounds the edges rather than the size, so that rectangles which touch still touch in pixels.
// From 10.4 with a width of 10.4, the edges 10.4 and 20.8 become 10 and 21, a width of 11.
PixelRect toWholePixels(const Rect& rect) {
    const auto nearest = [](float value) { return saturate<int16_t>(std::round(value)); };
    const int x = nearest(rect.getMinX());
    const int y = nearest(rect.getMinY());
    return {x, y, std::max(nearest(rect.getMaxX()) - x, 0), std::max(nearest(rect.getMaxY()) - y, 0)};
}

}  // namespace

Director& Director::getInstance() {
    return immortal<Director>();
}

Director::Director() {
    atShutdown([this] { releaseEverything(); });
}

void Director::mainLoop(float delta) {
    // Returning before the drain matters too: a nested call must not release objects that the
    // outer frame still uses.
    if (inFrame_) return;
    if (animating_ && !ending_ && !ended_) drawScene(delta);
    // Read again after the frame, so an end() called during it takes effect in this same call. The
    // flag is set here because drawScene() has already cleared its own.
    if (ending_) {
        const ScopedFlag inFrame(inFrame_);
        takeDown();
    }
    drainAutoreleasePool();
}

void Director::drawScene() {
    drawScene(std::chrono::duration<float>(Clock::now() - frameStart_).count());
}

void Director::drawScene(float delta) {
    if (inFrame_) return;
    const ScopedFlag inFrame(inFrame_);
    frameStart_ = Clock::now();
    // The exchange stands first so that the request is used up even when delta is unusable as
    // well.
    const bool standsStill = std::exchange(nextDeltaTimeZero_, false) || !std::isfinite(delta) || delta < 0;
    deltaTime_ = standsStill ? 0 : delta;

    runGuarded(runPostedTasks);
    if (!paused_) {
        actionManager_->update(scheduler_->scale(deltaTime_));
        scheduler_->update(deltaTime_);
    }
    // The updates may ask for a new scene, and switching here lets this frame draw it already.
    if (switchPending_) runGuarded([this] { switchScene(); });
    render();

    ++totalFrames_;
    secondsPerFrame_ = std::chrono::duration<float>(Clock::now() - frameStart_).count();
    stats_.addFrame(deltaTime_, secondsPerFrame_);
}

void Director::render() {
    if (!view_) return;
    Renderer& renderer = Renderer::getInstance();
    renderer.beginFrame();
    applyView();
    {
        // The scissor ends with this block, so the statistics below are not clipped by it.
        std::optional<ScissorScope> scissor;
        if (view_->isScissorEnabled()) scissor.emplace(renderer, view_->getScissorRect(), kIdentity);
        // The extra reference keeps the scene alive if a handler replaces it during the visit.
        if (const RefPtr<Scene> scene = shown_.running) {
            drawing_ = scene.get();
            runGuarded([&] { scene->visit(renderer, kIdentity); });
            drawing_ = nullptr;
        }
        if (const RefPtr<Node> node = notificationNode_) runGuarded([&] { node->visit(renderer, kIdentity); });
    }
    if (displayStats_) stats_.draw(renderer, getVisibleOrigin());
    renderer.flush();
}

// The time spent stopped is not made up for.
void Director::startAnimation() {
    if (!std::exchange(animating_, true)) nextDeltaTimeZero_ = true;
}

void Director::setAnimationInterval(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) throw std::invalid_argument("that is no frame interval");
    animationInterval_ = seconds;
}

void Director::setProjection(Projection projection) {
    if (projection > Projection::Custom) return;
    projection_ = projection;
    // Custom leaves perspective_ alone: after Orthographic, getViewProjection() goes on giving the
    // orthographic matrix.
    if (projection != Projection::Custom) perspective_ = projection == Projection::Perspective;
}

float Director::getZEye() const {
    // The distance at which the field of view spans exactly the window's height: for a height of
    // 600, 300 / tan(30°) is about 520.
    return getWinSize().height / 2 / std::tan(kFieldOfView / 2);
}

Mat4 Director::getViewProjection() const {
    const Size size = getWinSize();
    // Written as a negation so that a size that is not a number also ends here, before it reaches
    // the divisions.
    if (!(size.width > 0 && size.height > 0)) return kIdentity;
    const float eye = getZEye();
    // Room for the whole window to turn about one of its edges.
    const float depth = 2 * std::max(size.width, size.height);
    if (!perspective_) return glm::ortho(0.0f, size.width, 0.0f, size.height, -depth, depth);
    // The translation puts the window's centre on the eye's axis. For 800 x 600 the eye is about
    // 520 away, depth is 1600, and the planes lie at about 8 and 2120.
    return glm::perspectiveFov(kFieldOfView, size.width, size.height, eye / 64, eye + depth) *
           translation({-size.width / 2, -size.height / 2, -eye});
}

void Director::applyView() {
    Renderer& renderer = Renderer::getInstance();
    renderer.setViewport(toWholePixels(view_->convertToPixels(view_->getViewPortInPoints())));
    renderer.setViewProjection(getViewProjection());
}

void Director::setViewport() {
    if (!view_) return;
    // This overwrites the viewport stored in the view, so later frames use the whole window too.
    view_->setViewPortInPoints(0, 0, getWinSize().width, getWinSize().height);
    applyView();
}

void Director::setGLDefaultValues() {
    setAlphaBlending(true);
    setDepthTest(false);
    setViewport();
}

void Director::setAlphaBlending(bool enabled) {
    if (view_) Renderer::getInstance().setAlphaBlending(enabled);
}

void Director::setDepthTest(bool enabled) {
    if (view_) Renderer::getInstance().setDepthTest(enabled);
}

// Newest first: a cache made later may hold what an earlier one keeps.
void Director::purgeCachedData() {
    // Walks by index from the back, and the count may be zero.
    for (size_t i = cachePurgers_.size(); i > 0; --i) cachePurgers_[i - 1]();
}

}  // namespace vantor2d
