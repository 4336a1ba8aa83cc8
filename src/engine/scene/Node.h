#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Matrix.h"
#include "engine/base/Prefetch.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Vertex.h"

namespace vantor2d {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Touch;

// An element of the scene graph, owned by its parent. The origin is bottom left; angles are clockwise, in degrees.
//
// Besides children a node may have parts: nodes it is made of, such as a button's caption. They are drawn, entered,
// tinted and released like children, but no search, count or removal of children sees them.
class Node : public Ref {
public:
    using List = std::vector<RefPtr<Node>>;

    static constexpr int kInvalidTag = -1;
    // The flag of the director's own view.
    static constexpr uint16_t kDefaultCameraFlag = 1;
    // Levels in one tree.
    static constexpr int kMaxDepth = 512;
    // Stencils inside stencils that one walk passes through. Each leads into a tree of its own.
    static constexpr int kMaxStencilDepth = 4;
    // Levels in one walk, which leads from tree to tree through stencils and a transition's pictures, with a tree's
    // room to spare for the walks that handlers start. It keeps every walk within the stack.
    static constexpr int kMaxWalkDepth = (kMaxStencilDepth + 2) * kMaxDepth;
    // In one drawing, the work of what is reached again inside what one reference leads to may reach this many times
    // the work of the rest. A visit is one unit of work, and so is each vertex.
    static constexpr uint64_t kRepeatedWorkPerWork = 8;

    Node();
    virtual bool init() { return true; }
    virtual std::string getDescription() const { return "Node"; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Ref* getUserData() const { return userData_.get(); }
    void setUserData(RefPtr<Ref> data) { userData_ = std::move(data); }
    Ref* getUserObject() const { return userObject_.get(); }
    // The node keeps its user object alive for as long as it lives. The node itself or one above it would keep itself
    // alive, and throws std::invalid_argument.
    void setUserObject(Ref* object);
    // Throws std::invalid_argument when keeping the object would keep this node alive: it is this node or above it.
    void checkCanKeep(const Ref* object) const;

    // The tree

    // Throws what attaching these nodes below this one, or detaching any node from it, might. A node that changes its
    // own state and then its children or parts calls this first, so that a refusal leaves it as it was.
    void checkCanChangeBelow(std::initializer_list<const Node*> attached = {}) const;
    // Throws, and changes nothing, when the child is null, has a parent, is running, or is this node or above it, or
    // when the tree would get too deep, or when a handler runs too deep in a walk to start another.
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(const RefPtr<Node>& child);
    void addChild(const RefPtr<Node>& child, int zOrder);
    // Removing throws, and changes nothing, in that last case too.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true) { removeChild(getChildByTag(tag), cleanup); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }

    // In drawing order once sorted, which every visit does. Walk a copy when a script may run on the way.
    virtual const List& getChildren() const { return children_; }
    size_t getChildrenCount() const { return getChildren().size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;

    Node* getParent() const { return parent_.get(); }
    // Names a parent without becoming its child. Throws for a cycle, and for the child of another node.
    void setParent(Node* parent);
    // The nearest scene above this node.
    Scene* getScene() const;

    int getLocalZOrder() const { return zOrder_; }
    void setLocalZOrder(int zOrder);
    // Puts the child last among those of that z order.
    virtual void reorderChild(Node* child, int zOrder);
    void sortAllChildren();
    // Of two nodes with one parent, the one with the lower rank is drawn first; their parent has rank zero.
    std::pair<int64_t, uint64_t> getDrawRank() const;

    // Geometry

    Vec2 getPosition() const { return {position_.x, position_.y}; }
    virtual void setPosition(Vec2 position) { change(position_, {position.x, position.y, position_.z}); }
    float getPositionX() const { return position_.x; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    float getPositionY() const { return position_.y; }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    float getPositionZ() const { return position_.z; }
    void setPositionZ(float z) { change(position_.z, z); }
    Vec3 getPosition3D() const { return position_; }
    void setPosition3D(Vec3 position);

    float getScaleX() const { return scale_.x; }
    void setScaleX(float scale) { change(scale_.x, scale); }
    float getScaleY() const { return scale_.y; }
    void setScaleY(float scale) { change(scale_.y, scale); }
    float getScale() const { return scale_.x; }
    void setScale(float scale) { change(scale_, {scale, scale, scale}); }

    // The two rotation skews turn the node's y and x axes; a plain rotation sets both.
    float getRotation() const { return rotationSkew_.x; }
    void setRotation(float degrees) { change(rotationSkew_, {degrees, degrees}); }
    float getRotationSkewX() const { return rotationSkew_.x; }
    void setRotationSkewX(float degrees) { change(rotationSkew_.x, degrees); }
    float getRotationSkewY() const { return rotationSkew_.y; }
    void setRotationSkewY(float degrees) { change(rotationSkew_.y, degrees); }
    Vec3 getRotation3D() const { return {tilt_.x, tilt_.y, rotationSkew_.x}; }
    void setRotation3D(Vec3 degrees);

    float getSkewX() const { return skew_.x; }
    void setSkewX(float degrees) { change(skew_.x, degrees); }
    float getSkewY() const { return skew_.y; }
    void setSkewY(float degrees) { change(skew_.y, degrees); }

    Vec2 getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(Vec2 anchor) { change(anchorPoint_, anchor); }
    Vec2 getAnchorPointInPoints() const;
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPoint_; }
    void setIgnoreAnchorPointForPosition(bool ignore) { change(ignoreAnchorPoint_, ignore); }
    virtual Size getContentSize() const { return contentSize_; }
    virtual void setContentSize(Size size) { change(contentSize_, size); }
    // In the parent's coordinates.
    virtual Rect getBoundingBox() const;

    // Applied to the node's content before its own transform. Null takes it away.
    void setAdditionalTransform(const Mat4* transform);
    const Mat4& getNodeToParentTransform() const {
        if (transformDirty_) computeTransform();
        return transform_;
    }
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(Touch* touch) const;
    // Brings the cached transforms of this node and those below it up to date.
    virtual void updateTransform();

    // Colour

    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void updateDisplayedOpacity(uint8_t parentOpacity);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);

    Color3B getColor() const { return color_; }
    virtual void setColor(Color3B color);
    Color3B getDisplayedColor() const { return displayedColor_; }
    void updateDisplayedColor(Color3B parentColor);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool enabled);

    virtual bool isOpacityModifyRGB() const { return false; }
    virtual void setOpacityModifyRGB(bool) {}

    // Drawing

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) {
        visible_ = visible;
        reportChange();
    }
    uint16_t getCameraMask() const { return cameraMask_; }
    void setCameraMask(uint16_t mask, bool applyToChildren = true);

    // Draws this node and all below it, unless it is being drawn already: no node is drawn inside itself. Nor is one
    // drawn that is reached again inside what one reference leads to, once a drawing has done too much of that, nor
    // one past a walk's limit on depth.
    virtual void visit(Renderer& renderer, const Mat4& parentTransform);
    // Draws this node alone. `transform` leads from its coordinates to the world's.
    virtual void draw(Renderer& /*renderer*/, const Mat4& /*transform*/) {}
    // The same, at once, into the renderer's current target.
    void visit();
    void draw();
    // Tells each node above this one that watches its children that the child on the way here has changed. Every change
    // to a node's geometry, visibility, shown opacity, order or children is reported; a node that changes what it draws
    // in any other way, or that leaves work until it is next drawn, reports it itself.
    void reportChange() {
        if (reports_) [[unlikely]]
            reportChangeAbove();
    }
    // Asks for the memory that visiting this node will read, a few steps ahead of a walk. It changes nothing.
    virtual void prefetchForVisit() const { prefetchBytes<kBytesReadByVisit>(this); }
    // What a visit reads of a node lies in this many bytes from its start, up to its list of parts.
    static constexpr size_t kBytesReadByVisit = 256;
    // What most running actions read of a node lies in this many bytes from its start: its count and liveness record,
    // the pause flag and the rotation.
    static constexpr size_t kBytesReadByActions = 44;

    // Lifecycle

    // Each calls its hook unless the node is past that point already, so they are safe in any order.
    void enter();
    void finishEntering();
    void startLeaving();
    void leave();
    bool isRunning() const { return stage_ != Stage::Outside; }

    // An override calls the base, which passes the event down the tree.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the actions and callbacks of this node and those below it.
    virtual void cleanup();

    // Holds back the node's actions, callbacks and listeners. A node is paused until it enters the running scene.
    void pause() { setPaused(true); }
    void resume() { setPaused(false); }
    bool isPaused() const { return paused_; }

    // Actions and callbacks. The node is held while one of its callbacks runs, so they may capture `this`.

    void runAction(const RefPtr<Action>& action);
    void stopAction(Action* action);
    void stopActionByTag(int tag) { stopAction(getActionByTag(tag)); }
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    virtual void update(float /*delta*/) {}
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(Scheduler::Callback callback, float interval, uint32_t repeat, float delay, const std::string& key);
    void scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    // The per-frame update goes too.
    void unscheduleAllCallbacks();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    void setScheduler(Scheduler* scheduler);
    ActionManager* getActionManager() const { return actionManager_.get(); }
    void setActionManager(ActionManager* manager);
    static EventDispatcher* getEventDispatcher();

protected:
    ~Node() override;

    // Parts with a negative z order are drawn before all children, the others after the node itself and before the
    // children in front of it.
    void addPart(const RefPtr<Node>& part, int zOrder = 0);
    void removePart(Node* part);
    const List& getParts() const { return parts_; }
    // Lists a node among the children until this one dies, without becoming its parent or passing it any event.
    void listChild(Node& node) { children_.emplace_back(&node); }
    // Throws what adding the node would.
    void checkCanHold(const Node& node) const;

    // Turns the node over about its anchor point, along each axis that is -1, and leaves the scale as it reads.
    Vec2 getMirror() const { return mirror_; }
    void setMirror(Vec2 mirror) { change(mirror_, mirror); }

    // What visit does once it has the node's transform: parts, children and draw(), in order. A node that clips or
    // redirects its drawing overrides this and calls the base.
    virtual void visitContent(Renderer& renderer, const Mat4& transform);
    // The same with only some of the children, given in drawing order.
    void visitWithChildren(const List& children, Renderer& renderer, const Mat4& transform);
    // From now on onChildChanged hears of changes at and below each child, once until the child is drawn by
    // visitChanged.
    void watchChildren();
    virtual void onChildChanged(Node& /*child*/) {}
    static bool hasReportedChange(const Node& child) { return child.changeReported_; }
    // Visits a child, after which changes to it are reported again.
    static void visitChanged(Node& child, Renderer& renderer, const Mat4& transform) {
        child.visit(renderer, transform);
        child.changeReported_ = false;
    }
    // Visits what a reference of this node's own leads to, as a clip's to its stencil. `followedIn` tells where the
    // drawing last followed it: the first time that a drawing does, the target is drawn whole, as a copy in its place
    // would be, even where this node is being drawn again but did not follow it then.
    static void visitReference(Node& target, uint64_t& followedIn, Renderer& renderer, const Mat4& transform);
    // The camera flags of the view that is being drawn.
    static uint16_t getViewingFlags() { return viewingFlags_; }
    // draw(), if the view that is being drawn sees this node.
    void drawIfSeen(Renderer& renderer, const Mat4& transform) {
        if (cameraMask_ & viewingFlags_) draw(renderer, transform);
    }
    // The displayed colour or opacity has been set anew.
    virtual void updateColor() {}
    // A child or a part has been given a z order anew.
    virtual void onChildReordered() {}

private:
    friend class Scene;

    enum class Stage : uint8_t { Outside, Entering, Inside, Leaving };
    enum class Link : uint8_t { None, Child, Part };

    template <class T>
    void change(T& field, T value) {
        field = value;
        transformDirty_ = true;
        reportChange();
    }
    template <class Visitor>
    void forEachBelow(Visitor visitor) const {
        for (const List* list : {&parts_, &children_}) {
            for (const RefPtr<Node>& node : *list) visitor(*node);
        }
    }

    bool holds(const Node& node) const { return node.link_ != Link::None && node.getParent() == this; }
    int getHeight() const;
    void attach(Node* node, Link link, int zOrder, int tag);
    void detach(Node* node, bool cleanup);
    void passDown(void (Node::*event)(), bool whileRunning);
    void reportChangeAbove();
    void setReporting(bool reports);
    void inheritOpacity();
    void inheritColor();
    void setPaused(bool paused);
    void computeTransform() const;

    // Outside a scene's drawing, as when a script visits a node, every mask is seen.
    static inline uint16_t viewingFlags_ = UINT16_MAX;

    // What a running action reads and writes each frame comes first, beside the reference count, so that stepping
    // it touches as few of the node's cache lines as can be; kBytesReadByActions reaches to the end of the rotation.
    // What a visit reads follows, up to parts_.
    mutable bool transformDirty_ = false;
    bool paused_ = true;
    // A node above this one watches its children.
    bool reports_ = false;
    // Since this node was last drawn, its parent, which watches, has heard of a change at or below it.
    bool changeReported_ = false;
    Vec2 rotationSkew_;
    Vec3 position_;
    Vec3 scale_{1, 1, 1};
    mutable Mat4 transform_ = kIdentity;
    Vec2 mirror_{1, 1};
    Vec2 tilt_;
    Vec2 skew_;
    Vec2 anchorPoint_;
    Size contentSize_;
    std::unique_ptr<Mat4> additionalTransform_;
    // The scope of the last drawing that drew this node.
    uint64_t scope_ = 0;
    int zOrder_ = 0;
    bool ignoreAnchorPoint_ = false;
    bool visible_ = true;
    bool orderDirty_ = false;
    bool visiting_ = false;
    bool watches_ = false;
    uint16_t cameraMask_ = kDefaultCameraFlag;
    Stage stage_ = Stage::Outside;
    Link link_ = Link::None;
    List children_;
    List parts_;

    int tag_ = kInvalidTag;
    Color3B color_{255, 255, 255};
    Color3B displayedColor_{255, 255, 255};
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;

    uint64_t arrival_ = 0;
    WeakPtr<Node> parent_;
    std::string name_;
    RefPtr<Ref> userData_;
    RefPtr<Ref> userObject_;
    RefPtr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
};

}  // namespace vantor2d
