/*
 * Narrows or redirects drawing for the life of a scope. The base constructor pushes the renderer's
 * state, the derived one edits and applies it, and the base destructor pops it by id. That id also
 * sits in the state's scope field, so code that replaces the whole state must carry it over.
 */
#include "engine/render/RenderScopes.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/OpenGL.h"

namespace vantor2d {
namespace {

// How far before and behind the plane a turned node may reach in a target.
constexpr float kTargetDepth = 4096;

PixelRect clipToProjection(const PixelRect& bounds, const Rect& rect, const Mat4& toClip, const PixelRect& viewport) {
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high = -low;
    for (const float x : {rect.getMinX(), rect.getMaxX()}) {
        for (const float y : {rect.getMinY(), rect.getMaxY()}) {
            const glm::vec4 clip = toClip * glm::vec4(x, y, 0, 1);
            // A rectangle that reaches behind the eye has no box.
            if (clip.w <= 0) return bounds;
            const glm::vec2 pixel = glm::vec2(viewport.x, viewport.y) + (glm::vec2(clip) / clip.w + 1.0f) * 0.5f *
                                                                            glm::vec2(viewport.width, viewport.height);
            low = glm::min(low, pixel);
            high = glm::max(high, pixel);
        }
    }
    // With bounds from 0 to 100, edges at 10.4 and 50.6 become 10 and 51, a width of 41, while
    // edges at 150 and 200 both become 100, a width of 0. Doubles keep start + length from
    // overflowing an int.
    const auto within = [](double value, double start, double length) {
        return saturate<int>(std::max(start, std::min(std::round(value), start + length)));
    };
    const auto span = [](double from, double to) { return saturate<int>(std::max(to - from, 0.0)); };
    const int x = within(low.x, bounds.x, bounds.width);
    const int y = within(low.y, bounds.y, bounds.height);
    return {x, y, span(x, within(high.x, bounds.x, bounds.width)), span(y, within(high.y, bounds.y, bounds.height))};
}

}  // namespace

ViewScope::ViewScope(Renderer& renderer, const Mat4& viewProjection) : RenderScope(renderer) {
    state().viewProjection = viewProjection;
    apply();
}

TargetScope::TargetScope(Renderer& renderer, RenderTarget& target) : RenderScope(renderer) {
    const int width = target.getPixelsWide();
    const int height = target.getPixelsHigh();
    // Fields left out fall back to their defaults, which drops the outer scissor box and stencil
    // bits.
    state() = {.scope = state().scope,
               .target = &target,
               .viewport = {0, 0, width, height},
               .viewProjection = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height),
                                            -kTargetDepth, kTargetDepth),
               .depthTest = state().depthTest};
    apply();
}

ScissorScope::ScissorScope(Renderer& renderer, const Rect& rect, const Mat4& modelView) : RenderScope(renderer) {
    auto& own = state();
    own.scissorBox = clipToProjection(own.scissorEnabled ? own.scissorBox : own.viewport, rect,
                                      own.viewProjection * modelView, own.viewport);
    own.scissorEnabled = true;
    apply();
    recordClip(rect, modelView);
}

// Bits in use fill up from the lowest, so adding 1 gives the next: 0 gives 1, 1 gives 2, 3 gives
// 4. At 255 the cast leaves 0, which adds nothing to the tested bits.
StencilScope::StencilScope(Renderer& renderer, bool inverted, float alphaThreshold)
    : RenderScope(renderer), bit_(static_cast<uint8_t>(state().stencilInUse + 1)) {
    auto& own = state();
    own.stencilInUse |= bit_;
    own.stencilWritten = bit_;
    own.stencilInverted = inverted;
    own.drawsStencil = true;
    own.alphaThreshold = alphaThreshold;
    apply();
    // glClear obeys the stencil write mask and the scissor box, so apply comes first. An inverted
    // clip starts with its bit set, so pixels the shape misses show the content.
    glClearStencil(inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
}

void StencilScope::beginContent() {
    if (!isInnermost()) return;
    renderer_.flush();
    auto content = outerState();
    // Starting from the outer state drops the shape's own settings. The scope id stays, so that
    // the destructor's pop still matches.
    content.scope = state().scope;
    content.stencilInUse |= bit_;
    content.stencilTested |= bit_;
    state() = content;
    apply();
}

}  // namespace vantor2d
