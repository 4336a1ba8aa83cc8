#include "engine/drawing/ClippingNode.h"

#include <stdexcept>

#include "engine/render/RenderScopes.h"

namespace vantor2d {
namespace {

// Stencils within stencils escape the tree's own limit on depth.
constexpr int kMaxStencilDepth = 4;
int stencilDepth = 0;

}  // namespace

// A stencil can come to contain its own clipping node, so a walk that arrives here again stops.
template <class Step>
void ClippingNode::withStencil(Step step) {
    if (!stencil_ || insideStencil_ || stencilDepth == kMaxStencilDepth) return;
    struct Inside {
        ~Inside() {
            --stencilDepth;
            clip->insideStencil_ = false;
        }
        RefPtr<ClippingNode> clip;
    } const inside{this};
    ++stencilDepth;
    insideStencil_ = true;
    step(*RefPtr(stencil_));
}

void ClippingNode::passToStencil(void (Node::*event)()) {
    withStencil([event](Node& stencil) {
        if (!stencil.getParent()) (stencil.*event)();
    });
}

void ClippingNode::setStencil(Node* stencil) {
    for (const Node* node = this; node; node = node->getParent()) {
        if (node == stencil) throw std::invalid_argument("a clipping node cannot be part of its own stencil");
    }
    if (stencil_ == stencil) return;

    const RefPtr<Node> incoming = stencil;
    if (isRunning()) {
        passToStencil(&Node::startLeaving);
        passToStencil(&Node::leave);
    }
    stencil_ = incoming;
    if (isRunning()) {
        passToStencil(&Node::enter);
        passToStencil(&Node::finishEntering);
    }
}

void ClippingNode::onEnter() {
    passToStencil(&Node::enter);
    Node::onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    passToStencil(&Node::finishEntering);
    Node::onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    passToStencil(&Node::startLeaving);
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    passToStencil(&Node::leave);
    Node::onExit();
}

void ClippingNode::cleanup() {
    passToStencil(&Node::cleanup);
    Node::cleanup();
}

void ClippingNode::visitContent(Renderer& renderer, const Mat4& transform) {
    StencilScope clip(renderer, inverted_, alphaThreshold_);
    withStencil([&](Node& stencil) {
        if (!stencil.getParent() && stencil.getCameraMask() != getCameraMask()) stencil.setCameraMask(getCameraMask());
        stencil.visit(renderer, transform);
    });
    clip.beginContent();
    Node::visitContent(renderer, transform);
}

}  // namespace vantor2d
