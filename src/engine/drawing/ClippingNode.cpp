/*
 * Draws a node's children through a stencil and passes the node's life-cycle events on to that
 * stencil. Events go through passToStencil, which acts only while leadsStencil_ is set:
 * enterStencil sets it for a stencil with no parent that is not yet running, and leaveStencil
 * clears it. Events and drawing alike reach the stencil through withStencil, which stops
 * recursion.
 */
#include "engine/drawing/ClippingNode.h"

#include <functional>
#include <stdexcept>

#include "engine/render/RenderScopes.h"
#include "engine/scene/WalkLevel.h"

namespace vantor2d {
namespace {

// Stencils within stencils escape the tree's own limit on depth.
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
        // This reference keeps the node alive until the destructor has reset its flag, even if the
        // step drops the last other one.
        RefPtr<ClippingNode> clip;
    } const inside{this};
    ++stencilDepth;
    insideStencil_ = true;
    // The temporary reference keeps the stencil alive if the step replaces it through setStencil.
    step(*RefPtr(stencil_));
}

void ClippingNode::passToStencil(void (Node::*event)()) {
    if (leadsStencil_) withStencil(std::mem_fn(event));
}

void ClippingNode::enterStencil() {
    if (!isRunning() || !stencil_ || stencil_->getParent() || stencil_->isRunning()) return;
    // Set before the event is passed, since passToStencil does nothing without it.
    leadsStencil_ = true;
    passToStencil(&Node::enter);
}

void ClippingNode::leaveStencil() {
    // The flag is cleared before the leave runs, so a second call meanwhile passes nothing on.
    if (std::exchange(leadsStencil_, false)) withStencil(std::mem_fn(&Node::leave));
}

void ClippingNode::setStencil(Node* stencil) {
    // The walk starts at this node and ends at null, so a null stencil, which removes the present
    // one, never matches.
    for (const Node* node = this; node; node = node->getParent()) {
        if (node == stencil) throw std::invalid_argument("a clipping node cannot be part of its own stencil");
    }
    if (stencil_ == stencil) return;
    if (isRunning()) WalkLevel::checkRoomToStart();

    RefPtr<Node> incoming = stencil;
    // The old stencil gets both of its exit events while stencil_ still points at it, and the new
    // one enters after the swap.
    passToStencil(&Node::startLeaving);
    leaveStencil();
    stencil_ = std::move(incoming);
    enterStencil();
    passToStencil(&Node::finishEntering);
}

void ClippingNode::onEnter() {
    Node::onEnter();
    enterStencil();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    passToStencil(&Node::finishEntering);
}

void ClippingNode::onExitTransitionDidStart() {
    Node::onExitTransitionDidStart();
    passToStencil(&Node::startLeaving);
}

void ClippingNode::onExit() {
    Node::onExit();
    if (!isRunning()) leaveStencil();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    // A stencil that has a parent or is still running is in use elsewhere and is left alone.
    if (stencil_ && !stencil_->getParent() && !stencil_->isRunning()) withStencil(std::mem_fn(&Node::cleanup));
}

void ClippingNode::visitContent(Renderer& renderer, const Mat4& transform) {
    StencilScope clip(renderer, inverted_, alphaThreshold_);
    withStencil([&](Node& stencil) {
        if (!stencil.getParent() && stencil.getCameraMask() != getCameraMask()) stencil.setCameraMask(getCameraMask());
        // The stencil is visited before beginContent and the children after it. Without a stencil
        // this step is skipped and the children are still visited.
        visitReference(stencil, stencilFollowedIn_, renderer, transform);
    });
    clip.beginContent();
    Node::visitContent(renderer, transform);
}

}  // namespace vantor2d
