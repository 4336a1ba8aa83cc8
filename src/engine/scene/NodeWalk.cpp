#include <cstdint>

#include "engine/base/Guarded.h"
#include "engine/base/Lanes.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/WalkLevel.h"

namespace vantor2d {
namespace {

// One drawing: of the director's view of the running scene, of each of its cameras', of the notification node, or a
// visit that a script makes outside all of these. Stencils, render textures, grids and transitions let a tree reach
// one node along many paths, and a few dozen nodes can hold millions of them. So in one drawing a node is drawn once,
// and again only while the times that nodes were drawn again stay below kRepeatsPerNode times the nodes drawn. A
// script's own visits each start a drawing, and so cost one each.
struct Drawing {
    uint32_t id = 0;
    bool inProgress = false;
    size_t nodes = 0;
    size_t repeats = 0;
};

Drawing drawing;

// Once a frame, so that a tree that is passed by every frame does not fill the log.
void passBy(uint32_t& loggedFrame, const char* line) {
    const uint32_t frame = Director::getInstance().getTotalFrames();
    if (loggedFrame == frame) return;
    loggedFrame = frame;
    log("%s", line);
}

// Visits a list from `index` on, for as long as the z orders are below the limit. Returns where it stopped.
// Drawing may run a script, which may change the list.
size_t visitBelow(int64_t zLimit, const Node::List& nodes, size_t index, Renderer& renderer, const Mat4& transform) {
    for (; index < nodes.size() && nodes[index]->getLocalZOrder() < zLimit; ++index) {
        const RefPtr<Node> node = nodes[index].get();
        node->visit(renderer, transform);
    }
    return index;
}

}  // namespace

// A walk can come back to a node that it is drawing, as through a stencil that holds its own clipping node. Drawn
// again, the node would be drawn round that loop for as long as the walk's depth allows.
void Node::visit(Renderer& renderer, const Mat4& parentTransform) {
    if (!visible_ || visiting_) return;
    if (WalkLevel::depth() >= kMaxWalkDepth) {
        static uint32_t loggedFrame = UINT32_MAX;
        return passBy(loggedFrame, "Nodes nested too deeply to draw were passed by");
    }
    const bool starts = !drawing.inProgress;
    const ScopedFlag inProgress(drawing.inProgress);
    if (starts) {
        // Nodes start at 0, which no drawing has.
        drawing = {.id = drawing.id == UINT32_MAX ? 1 : drawing.id + 1, .inProgress = true};
    }
    if (drawing_ != drawing.id) {
        drawing_ = drawing.id;
        ++drawing.nodes;
    } else if (drawing.repeats < kRepeatsPerNode * drawing.nodes) {
        ++drawing.repeats;
    } else {
        static uint32_t loggedFrame = UINT32_MAX;
        return passBy(loggedFrame, "Nodes reached along too many paths in one drawing were passed by");
    }
    const WalkLevel level;
    const ScopedFlag visiting(visiting_);
    renderer.countVisit();
    // Most nodes hang under a scene or a layer that does not move, and the product is then their own transform.
    const LaneMatrix parent(parentTransform);
    const Mat4& own = getNodeToParentTransform();
    visitContent(renderer, parent.isIdentity() ? Mat4(own) : parent * own);
}

void Node::visitContent(Renderer& renderer, const Mat4& transform) {
    if (children_.empty() && parts_.empty()) return drawIfSeen(renderer, transform);
    visitWithChildren(children_, renderer, transform);
}

void Node::visitWithChildren(const List& children, Renderer& renderer, const Mat4& transform) {
    sortAllChildren();
    const size_t part = visitBelow(0, parts_, 0, renderer, transform);
    const size_t child = visitBelow(0, children, 0, renderer, transform);
    drawIfSeen(renderer, transform);
    visitBelow(INT64_MAX, parts_, part, renderer, transform);
    visitBelow(INT64_MAX, children, child, renderer, transform);
}

void Node::visit() {
    const RefPtr<Node> self(this);
    visit(Renderer::getInstance(), kIdentity);
}

}  // namespace vantor2d
