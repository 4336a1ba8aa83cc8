#pragma once

#include "engine/render/Renderer.h"

namespace vantor2d {

// Changes the renderer's state for as long as it lives. Scopes nest. Scripts can end one out of turn: that also ends
// the scopes opened after it, whose own ends then do nothing.
class RenderScope {
public:
    RenderScope(const RenderScope&) = delete;
    RenderScope& operator=(const RenderScope&) = delete;

protected:
    explicit RenderScope(Renderer& renderer) : renderer_(renderer), id_(renderer.pushState()) {}
    ~RenderScope() { renderer_.popState(id_); }

    bool isInnermost() const { return renderer_.state_.scope == id_; }
    Renderer::State& state() { return renderer_.state_; }
    const Renderer::State& outerState() const { return renderer_.outerStates_.back(); }
    void apply() { renderer_.applyState(); }
    // What a clip lets through lies within its rectangle.
    void recordClip(const Rect& rect, const Mat4& modelView) {
        if (!renderer_.recordings_.empty()) renderer_.record(rect, modelView);
    }

    Renderer& renderer_;

private:
    uint64_t id_;
};

// Draws through another camera.
class ViewScope : RenderScope {
public:
    ViewScope(Renderer& renderer, const Mat4& viewProjection);
};

// Draws into a target, free of the clips outside. Unless a ViewScope follows, the world's rectangle from the origin to
// the target's size fills it.
class TargetScope : RenderScope {
public:
    TargetScope(Renderer& renderer, RenderTarget& target);
};

// Clips to the upright box that a node's rectangle covers on the surface. A recording of drawn bounds notes the box.
class ScissorScope : RenderScope {
public:
    ScissorScope(Renderer& renderer, const Rect& rect, const Mat4& modelView);
};

// Clips to a shape: draw the shape, call beginContent, draw the content. With a threshold below 1, only pixels whose
// alpha exceeds it belong to the shape. Eight clips nest; a ninth does not clip.
class StencilScope : RenderScope {
public:
    explicit StencilScope(Renderer& renderer, bool inverted = false, float alphaThreshold = 1);

    void beginContent();

private:
    uint8_t bit_;
};

}  // namespace vantor2d
