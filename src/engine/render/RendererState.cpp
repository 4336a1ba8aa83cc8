/*
 * Keeps the OpenGL state as a stack of copies: state_ is in force, and outerStates_ holds the ones
 * it covers, outermost first. The setters and popState() flush before they change anything, so
 * that what is queued is still drawn under the old state, and then pass state_ to OpenGL through
 * applyState(). That also works out which part of the world plane z = 0 can be seen.
 */
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/render/OpenGL.h"
#include "engine/render/Renderer.h"

namespace vantor2d {

std::optional<Rect> Renderer::findVisibleRect(const Mat4& modelView) const {
    const PixelRect& viewport = state_.viewport;
    if (viewport.width <= 0 || viewport.height <= 0) return std::nullopt;
    const glm::vec2 origin(viewport.x, viewport.y);
    const glm::vec2 size(viewport.width, viewport.height);
    const PixelRect box = state_.scissorEnabled ? state_.scissorBox : viewport;

    // Without z, the way from the plane to the surface can be inverted.
    const Mat4 toClip = state_.viewProjection * modelView;
    const auto column = [&](int index) { return glm::vec3(toClip[index].x, toClip[index].y, toClip[index].w); };
    const glm::mat3 toPlane = glm::inverse(glm::mat3(column(0), column(1), column(3)));

    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high = -low;
    for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
        const glm::vec2 pixel = glm::vec2(box.x, box.y) + corner * glm::vec2(box.width, box.height);
        // Pixels become -1 to 1 across the viewport: in one 800 wide that starts at 0, pixel 200
        // gives -0.5. The product is (x, y, 1) / w, so hit.z is 1 / w. Dividing by it yields the
        // point, and a negative value means that the corner meets the plane behind the eye.
        const glm::vec3 hit = toPlane * glm::vec3((pixel - origin) / size * 2.0f - 1.0f, 1);
        const glm::vec2 point = glm::vec2(hit) / hit.z;
        const bool meetsPlane = hit.z > 0 && std::isfinite(point.x + point.y);
        if (!meetsPlane) return std::nullopt;
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Rect{{low.x, low.y}, {high.x - low.x, high.y - low.y}};
}

void Renderer::setViewport(PixelRect viewport) {
    flush();
    getScreenState().viewport = viewport;
    applyState();
}

void Renderer::setViewProjection(const Mat4& viewProjection) {
    flush();
    getScreenState().viewProjection = viewProjection;
    applyState();
}

void Renderer::setDepthTest(bool enabled) {
    flush();
    getScreenState().depthTest = enabled;
    applyState();
}

// The outermost copy is the screen's. A setter called inside a pushed scope changes that copy and
// leaves state_ alone, so the new value shows once the scopes are popped.
Renderer::State& Renderer::getScreenState() {
    return outerStates_.empty() ? state_ : outerStates_.front();
}

uint64_t Renderer::pushState() {
    flush();
    outerStates_.push_back(state_);
    return state_.scope = ++lastScope_;
}

void Renderer::popState(uint64_t scope) {
    // With copies A and B outside and C in force, closing C finds nothing, so own is the end and
    // B, just before it, comes back. Closing B instead restores A and drops C as well.
    const auto own = std::ranges::find(outerStates_, scope, &State::scope);
    if (own == outerStates_.end() && state_.scope != scope) return;
    flush();
    state_ = *(own - 1);
    outerStates_.erase(own - 1, outerStates_.end());
    applyState();
}

void Renderer::applyState() {
    state_.visibleRect = findVisibleRect(kIdentity);

    if (state_.target) {
        state_.target->bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(state_.viewport.x, state_.viewport.y, state_.viewport.width, state_.viewport.height);

    const PixelRect& box = state_.scissorBox;
    gl::setEnabled(GL_SCISSOR_TEST, state_.scissorEnabled);
    if (state_.scissorEnabled) glScissor(box.x, box.y, box.width, box.height);

    const bool paints = !state_.drawsStencil;
    glColorMask(paints, paints, paints, paints);
    gl::setEnabled(GL_DEPTH_TEST, state_.depthTest && paints);
    glDepthFunc(GL_LEQUAL);

    gl::setEnabled(GL_STENCIL_TEST, state_.stencilInUse != 0);
    // Passes where the tested bits are all set: with a mask of 3, a stored 7 passes and a 1 does
    // not, and a mask of 0 passes everywhere. GL_REPLACE writes this 0xFF through the write mask,
    // so it sets just the bits in stencilWritten.
    glStencilFunc(GL_EQUAL, 0xFF, state_.stencilTested);
    glStencilOp(GL_KEEP, GL_KEEP, state_.stencilInverted ? GL_ZERO : GL_REPLACE);
    glStencilMask(state_.stencilWritten);
}

}  // namespace vantor2d
