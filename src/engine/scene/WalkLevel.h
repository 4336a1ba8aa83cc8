#pragma once

#include <stdexcept>

#include "engine/scene/Node.h"

namespace vantor2d {

// Counts the levels of the walks over nodes in progress, which lead from tree to tree: through stencils, a
// transition's pictures and handlers that start walks of their own. It keeps them all within the stack.
class WalkLevel {
public:
    // For a walk that must not stop part way, such as entering. Throws only when one is started too deep.
    WalkLevel() {
        if (depth_ >= Node::kMaxWalkDepth) throw std::length_error("nodes are nested too deeply");
        ++depth_;
    }
    ~WalkLevel() { --depth_; }
    WalkLevel(const WalkLevel&) = delete;
    WalkLevel& operator=(const WalkLevel&) = delete;

    static int depth() { return depth_; }

    // For what starts a lifecycle walk: adding, removing and cleaning up nodes, and a new stencil or notification
    // node. One goes down one tree and the stencils inside it, so it ends wherever one started from the top starts.
    // Throws, before anything changes, where it might not.
    static void checkRoomToStart() {
        if (depth_ > Node::kMaxWalkDepth - (Node::kMaxStencilDepth + 1) * Node::kMaxDepth) {
            throw std::length_error("nodes are nested too deeply");
        }
    }

private:
    static inline int depth_ = 0;
};

}  // namespace vantor2d
