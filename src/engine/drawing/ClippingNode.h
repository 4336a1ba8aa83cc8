#pragma once

#include "engine/scene/Node.h"

namespace vantor2d {

// Shows its children only where its stencil draws or, inverted, only where it does not. The stencil is placed like a
// child but is none: it may also be some node's child, or serve several clips. One with no parent enters and leaves
// with this node, so that its actions run.
class ClippingNode : public Node {
public:
    std::string getDescription() const override { return "ClippingNode"; }

    // Throws for this node and for one above it.
    void setStencil(Node* stencil);
    void setInverted(bool inverted) { inverted_ = inverted; }
    // Below 1, only the stencil's pixels whose alpha exceeds it count. Otherwise its whole geometry does.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    void visitContent(Renderer& renderer, const Mat4& transform) override;

private:
    template <class Step>
    void withStencil(Step step);
    void passToStencil(void (Node::*event)());
    void enterStencil();
    void leaveStencil();

    RefPtr<Node> stencil_;
    // Where a drawing last followed this node to its stencil.
    uint64_t stencilFollowedIn_ = 0;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
    // It was this node that made the stencil enter.
    bool leadsStencil_ = false;
    bool insideStencil_ = false;
};

}  // namespace vantor2d
