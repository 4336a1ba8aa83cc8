#include "engine/scene/Node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Guarded.h"
#include "engine/base/Lanes.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/WalkLevel.h"

namespace vantor2d {
namespace {

uint64_t lastArrival = 0;

// How many nodes ahead of the one being visited the walk asks for the memory of the next ones: first for their start,
// then, once that has come, through their own prefetch, for what visiting them reads. Where the nodes lie apart in the
// heap, eight ahead measured slower than four once those prefetches had become a few instructions.
constexpr size_t kVisitAhead = 4;

// Visits a list from `index` on, for as long as the z orders are below the limit. Returns where it stopped.
// Drawing may run a script, which may change the list.
size_t visitBelow(int64_t zLimit, const Node::List& nodes, size_t index, Renderer& renderer, const Mat4& transform) {
    for (; index < nodes.size() && nodes[index]->getLocalZOrder() < zLimit; ++index) {
        if (index + 2 * kVisitAhead < nodes.size()) prefetchBytes<kCacheLine>(nodes[index + 2 * kVisitAhead].get());
        if (index + kVisitAhead < nodes.size()) nodes[index + kVisitAhead]->prefetchForVisit();
        const RefPtr<Node> node = nodes[index].get();
        node->visit(renderer, transform);
    }
    return index;
}

// One drawing: of the director's view of the running scene, of each of its cameras', of the notification node, or a
// visit that a script makes outside all of these. A script's own visits each start a drawing, and so cost one each.
//
// A drawing follows references: a parent's to its children and parts, a clip's to its stencil, a scene's to itself
// through each of its cameras, a transition's to its scenes. A node drawn for the first time in the drawing opens a
// scope for each reference that it follows, wherever it is reached, since a row that a scroll view left out may first
// be drawn where its view is seen again. So does a clip's reference to its stencil the first time that the drawing
// follows it, as where the clip was first drawn too deep among stencils to follow it. Any other node draws what it
// leads to in its own scope. In a scope each node is drawn once, as in a copy of what the reference leads to, so a
// stencil shared by any number of clips costs and shows what copies would, wherever they are. A node reached again
// inside one scope is reached along two paths inside one shared thing, as through a clip whose stencil is also its
// child: sharing inside sharing, which holds millions of paths in a few dozen nodes. Such repeats, and what below them
// was drawn already, draw only while their work stays within kRepeatedWorkPerWork times the work of the rest of the
// drawing.
struct Drawing {
    // What `scope` holds outside a drawing, and while a node drawn for the first time is visited or a clip first
    // follows its stencil: each reference then followed opens a scope.
    static constexpr uint64_t kNone = 0;
    static constexpr uint64_t kOpening = 1;

    // Of the node being visited, and so of the references that it follows.
    uint64_t scope = kNone;
    uint64_t lastScope = kOpening;
    // A node's scope from this one on is this drawing's. This one is no reference's: it marks the nodes drawn first.
    uint64_t firstScope = 0;
    uint64_t workAtStart = 0;
    // Of the repeats that have ended.
    uint64_t repeatedWork = 0;
    // Inside a repeat, where all is repeated: the node that it began at, and the work then.
    const Node* repeatBegunAt = nullptr;
    uint64_t repeatStart = 0;
};

Drawing drawing;

// What is rare stays out of the visit, which then needs fewer registers.
[[gnu::noinline]] void beginDrawing() {
    drawing.scope = Drawing::kOpening;
    drawing.firstScope = ++drawing.lastScope;
    drawing.workAtStart = Renderer::getInstance().getWorkTaken();
    drawing.repeatedWork = 0;
}

// Whether the drawing may draw a repeat, which begins one at the node where none is in progress.
[[gnu::noinline]] bool mayRepeat(const Node& node) {
    const uint64_t work = Renderer::getInstance().getWorkTaken();
    const uint64_t repeated = drawing.repeatedWork + (drawing.repeatBegunAt ? work - drawing.repeatStart : 0);
    if (repeated >= Node::kRepeatedWorkPerWork * (work - drawing.workAtStart - repeated)) return false;
    if (!drawing.repeatBegunAt) {
        drawing.repeatBegunAt = &node;
        drawing.repeatStart = work;
    }
    return true;
}

[[gnu::noinline]] void endRepeat() {
    drawing.repeatBegunAt = nullptr;
    drawing.repeatedWork += Renderer::getInstance().getWorkTaken() - drawing.repeatStart;
}

// Takes a node, which the drawing in progress last drew in scope `drawnIn`, into the drawing, and the drawing's place
// with it, unless the drawing may not draw the node. Each visit gives the place back as it ends.
class Step {
public:
    Step(const Node& node, uint64_t& drawnIn) : node_(node), drawnIn_(drawnIn), outer_(drawing.scope) {}
    ~Step() {
        drawing.scope = outer_;
        if (drawing.repeatBegunAt == &node_) [[unlikely]] {
            endRepeat();
        }
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    bool enter() {
        if (drawnIn_ < drawing.firstScope) {
            drawnIn_ = drawing.firstScope;
            drawing.scope = Drawing::kOpening;
            return true;
        }
        if (drawing.scope == Drawing::kOpening) {
            drawing.scope = ++drawing.lastScope;
        } else if (drawing.repeatBegunAt || drawnIn_ == drawing.scope) [[unlikely]] {
            if (!mayRepeat(node_)) return false;
        }
        drawnIn_ = drawing.scope;
        return true;
    }

private:
    const Node& node_;
    uint64_t& drawnIn_;
    const uint64_t outer_;
};

// Once a frame, so that a tree that is passed by every frame does not fill the log.
void passBy(uint32_t& loggedFrame, const char* line) {
    const uint32_t frame = Director::getInstance().getTotalFrames();
    if (std::exchange(loggedFrame, frame) != frame) log("%s", line);
}

}  // namespace

Node::Node()
    : scheduler_(Director::getInstance().getScheduler()), actionManager_(Director::getInstance().getActionManager()) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(Node, parts_) + sizeof parts_ <= kBytesReadByVisit);
    static_assert(offsetof(Node, rotationSkew_) + sizeof rotationSkew_ <= kBytesReadByActions);
#pragma GCC diagnostic pop
}

Node::~Node() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    attach(child, Link::Child, zOrder, tag);
}

void Node::addChild(const RefPtr<Node>& child) {
    addChild(child, child ? child->zOrder_ : 0);
}

void Node::addChild(const RefPtr<Node>& child, int zOrder) {
    addChild(child.get(), zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addPart(const RefPtr<Node>& part, int zOrder) {
    attach(part.get(), Link::Part, zOrder, kInvalidTag);
    part->setCameraMask(cameraMask_);
}

int Node::getHeight() const {
    int below = 0;
    forEachBelow([&](const Node& node) { below = std::max(below, node.getHeight()); });
    return below + 1;
}

void Node::checkCanHold(const Node& node) const {
    if (node.link_ != Link::None && node.getParent()) throw std::invalid_argument("the node has a parent already");
    if (node.isRunning()) throw std::invalid_argument("the node is running on its own");
    int depth = node.getHeight();
    for (const Node* above = this; above; above = above->getParent()) {
        if (above == &node) throw std::invalid_argument("a node cannot be below itself");
        if (++depth > kMaxDepth) throw std::length_error("the tree of nodes is too deep");
    }
}

void Node::checkCanChangeBelow(std::initializer_list<const Node*> attached) const {
    WalkLevel::checkRoomToStart();
    for (const Node* node : attached) {
        if (node) checkCanHold(*node);
    }
}

void Node::setParent(Node* parent) {
    if (!parent || parent == getParent()) return;
    parent->checkCanHold(*this);
    link_ = Link::None;
    parent_ = parent;
}

void Node::attach(Node* node, Link link, int zOrder, int tag) {
    if (!node) throw std::invalid_argument("there is no node to add");
    checkCanHold(*node);
    if (isRunning()) WalkLevel::checkRoomToStart();

    List& list = link == Link::Part ? parts_ : children_;
    if (!list.empty() && zOrder < list.back()->zOrder_) orderDirty_ = true;
    list.emplace_back(node);
    node->parent_ = this;
    node->link_ = link;
    node->zOrder_ = zOrder;
    node->tag_ = tag;
    node->arrival_ = ++lastArrival;
    if (cascadeOpacity_ || link == Link::Part) node->inheritOpacity();
    if (cascadeColor_ || link == Link::Part) node->inheritColor();
    node->changeReported_ = false;
    node->setReporting(watches_ || reports_);
    node->reportChange();

    if (!isRunning()) return;
    const RefPtr<Node> self(this);
    const RefPtr<Node> held(node);
    node->enter();
    if (stage_ == Stage::Inside && holds(*node)) node->finishEntering();
}

// Each hook may run a script that removes the node itself, or moves it somewhere else.
void Node::detach(Node* node, bool cleanup) {
    WalkLevel::checkRoomToStart();
    const RefPtr<Node> self(this);
    const RefPtr<Node> held(node);
    node->startLeaving();
    if (holds(*node)) node->leave();
    if (!holds(*node) || node->isRunning()) return;

    node->reportChange();
    node->setReporting(false);
    List& list = node->link_ == Link::Part ? parts_ : children_;
    list.erase(std::find(list.rbegin(), list.rend(), node).base() - 1);
    node->parent_ = nullptr;
    node->link_ = Link::None;
    if (cascadeOpacity_) node->inheritOpacity();
    if (cascadeColor_) node->inheritColor();
    if (cleanup) node->cleanup();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->link_ == Link::Child && holds(*child)) detach(child, cleanup);
}

void Node::removePart(Node* part) {
    if (part && part->link_ == Link::Part && holds(*part)) detach(part, true);
}

// The children leave in their order, and are then taken out from the back, so that no removal shifts the rest.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    if (!children_.empty()) WalkLevel::checkRoomToStart();
    const RefPtr<Node> self(this);
    List children = children_;
    for (const RefPtr<Node>& child : children) {
        if (holds(*child)) child->startLeaving();
        if (holds(*child)) child->leave();
    }
    for (; !children.empty(); children.pop_back()) removeChild(children.back().get(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (link_ == Link::None) {
        parent_ = nullptr;
    } else if (const RefPtr<Node> parent = parent_.lock()) {
        parent->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    const List& children = getChildren();
    const auto found = std::ranges::find(children, tag, &Node::tag_);
    return found == children.end() ? nullptr : found->get();
}

Node* Node::getChildByName(std::string_view name) const {
    const List& children = getChildren();
    const auto found = std::ranges::find(children, name, &Node::name_);
    return name.empty() || found == children.end() ? nullptr : found->get();
}

Scene* Node::getScene() const {
    for (Node* above = getParent(); above; above = above->getParent()) {
        if (auto* scene = refCast<Scene>(above)) return scene;
    }
    return nullptr;
}

void Node::setLocalZOrder(int zOrder) {
    if (zOrder == zOrder_) return;
    zOrder_ = zOrder;
    if (Node* parent = getParent()) parent->Node::reorderChild(this, zOrder);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || !holds(*child)) return;
    child->zOrder_ = zOrder;
    child->arrival_ = ++lastArrival;
    orderDirty_ = true;
    child->reportChange();
    onChildReordered();
}

void Node::sortAllChildren() {
    if (!std::exchange(orderDirty_, false)) return;
    for (List* list : {&parts_, &children_}) {
        std::ranges::sort(*list, {}, [](const RefPtr<Node>& node) { return std::pair(node->zOrder_, node->arrival_); });
    }
}

std::pair<int64_t, uint64_t> Node::getDrawRank() const {
    const int64_t band = (zOrder_ < 0 ? -2 : 1) + (link_ == Link::Part ? 0 : 1);
    return {band * (int64_t{1} << 32) + zOrder_, arrival_};
}

void Node::watchChildren() {
    watches_ = true;
    forEachBelow([](Node& node) { node.setReporting(true); });
}

// Below a node that watches, nodes report whatever lies above it.
void Node::setReporting(bool reports) {
    if (std::exchange(reports_, reports) == reports) return;
    forEachBelow([below = reports || watches_](Node& node) { node.setReporting(below); });
}

// Through nested watchers, each of which hears of the child that leads here.
void Node::reportChangeAbove() {
    for (Node* node = this; node->reports_;) {
        Node* parent = node->getParent();
        if (!parent) return;
        if (parent->watches_ && !std::exchange(node->changeReported_, true)) parent->onChildChanged(*node);
        node = parent;
    }
}

void Node::setCameraMask(uint16_t mask, bool applyToChildren) {
    cameraMask_ = mask;
    reportChange();
    for (const RefPtr<Node>& part : parts_) part->setCameraMask(mask);
    if (!applyToChildren) return;
    for (const RefPtr<Node>& child : children_) child->setCameraMask(mask);
}

// A walk can come back to a node that it is drawing, as through a stencil that holds its own clipping node. Drawn
// again, the node would be drawn round that loop for as long as the walk's depth allows.
void Node::visit(Renderer& renderer, const Mat4& parentTransform) {
    if (!visible_ || visiting_) return;
    if (WalkLevel::depth() >= kMaxWalkDepth) {
        static uint32_t loggedFrame = UINT32_MAX;
        return passBy(loggedFrame, "Nodes nested too deeply to draw were passed by");
    }
    const ScopedFlag visiting(visiting_);
    Step step(*this, scope_);
    if (drawing.scope == Drawing::kNone) beginDrawing();
    if (!step.enter()) {
        static uint32_t loggedFrame = UINT32_MAX;
        return passBy(loggedFrame, "Nodes reached along too many paths in one drawing were passed by");
    }
    const WalkLevel level;
    renderer.countVisit();
    // Most nodes hang under a scene or a layer that does not move, and the product is then their own transform. Such
    // a parent hands its children kIdentity itself, which spares each of them the test.
    const Mat4& own = getNodeToParentTransform();
    if (&parentTransform == &kIdentity) return visitContent(renderer, Mat4(own));
    const LaneMatrix parent(parentTransform);
    visitContent(renderer, parent.isIdentity() ? Mat4(own) : parent * own);
}

void Node::visitContent(Renderer& renderer, const Mat4& transform) {
    if (children_.empty() && parts_.empty()) return drawIfSeen(renderer, transform);
    visitWithChildren(children_, renderer, transform);
}

void Node::visitWithChildren(const List& children, Renderer& renderer, const Mat4& transform) {
    sortAllChildren();
    // Children see the same product either way; a zero's sign is all that can differ, and no product shows it.
    const Mat4& below = LaneMatrix(transform).isIdentity() ? kIdentity : transform;
    const size_t part = visitBelow(0, parts_, 0, renderer, below);
    const size_t child = visitBelow(0, children, 0, renderer, below);
    drawIfSeen(renderer, transform);
    visitBelow(INT64_MAX, parts_, part, renderer, below);
    visitBelow(INT64_MAX, children, child, renderer, below);
}

void Node::visitReference(Node& target, uint64_t& followedIn, Renderer& renderer, const Mat4& transform) {
    if (std::exchange(followedIn, drawing.firstScope) == drawing.firstScope) return target.visit(renderer, transform);
    // The steps that unwind restore the scope should the visit throw.
    const uint64_t outer = std::exchange(drawing.scope, Drawing::kOpening);
    target.visit(renderer, transform);
    drawing.scope = outer;
}

void Node::visit() {
    const RefPtr<Node> self(this);
    visit(Renderer::getInstance(), kIdentity);
}

void Node::draw() {
    const RefPtr<Node> self(this);
    draw(Renderer::getInstance(), getNodeToWorldTransform());
}

void Node::enter() {
    if (!isRunning()) RefPtr(this)->onEnter();
}

void Node::finishEntering() {
    if (stage_ == Stage::Entering || stage_ == Stage::Leaving) RefPtr(this)->onEnterTransitionDidFinish();
}

void Node::startLeaving() {
    if (stage_ == Stage::Entering || stage_ == Stage::Inside) RefPtr(this)->onExitTransitionDidStart();
}

void Node::leave() {
    if (isRunning()) RefPtr(this)->onExit();
}

// A handler may take nodes out of the tree, or this node into or out of the scene. The event then no longer applies.
void Node::passDown(void (Node::*event)(), bool whileRunning) {
    const WalkLevel level;
    List nodes = parts_;
    nodes.insert(nodes.end(), children_.begin(), children_.end());
    for (const RefPtr<Node>& node : nodes) {
        if (isRunning() == whileRunning && holds(*node)) (node.get()->*event)();
    }
}

void Node::onEnter() {
    stage_ = Stage::Entering;
    resume();
    passDown(&Node::enter, true);
}

void Node::onEnterTransitionDidFinish() {
    stage_ = Stage::Inside;
    passDown(&Node::finishEntering, true);
}

void Node::onExitTransitionDidStart() {
    stage_ = Stage::Leaving;
    passDown(&Node::startLeaving, true);
}

void Node::onExit() {
    stage_ = Stage::Outside;
    pause();
    passDown(&Node::leave, false);
}

void Node::checkCanKeep(const Ref* object) const {
    for (const Node* above = this; above; above = above->getParent()) {
        if (above == object) throw std::invalid_argument("a node cannot hold itself or a node above it");
    }
}

void Node::setUserObject(Ref* object) {
    checkCanKeep(object);
    userObject_ = object;
}

void Node::cleanup() {
    const RefPtr<Node> self(this);
    stopAllActions();
    unscheduleAllCallbacks();
    passDown(&Node::cleanup, isRunning());
}

}  // namespace vantor2d
