#pragma once

#include "engine/scene/Action.h"

namespace vantor2d {

// Moves its target, a layer, so that a node in it stays in the middle of the screen. It is done when that node leaves
// the running scene.
class Follow : public Action {
public:
    // The screen is kept inside the boundary, unless that is the empty rectangle.
    Follow(Node* followed, const Rect& boundary)
        : followed_(followed), boundary_(boundary), boundarySet_(boundary != Rect{}) {}

    bool isBoundarySet() const { return boundarySet_; }
    void setBoundarySet(bool set) { boundarySet_ = set; }

    void step(float delta) override;
    bool isDone() const override;

private:
    WeakPtr<Node> followed_;
    Rect boundary_;
    bool boundarySet_;
};

}  // namespace vantor2d
