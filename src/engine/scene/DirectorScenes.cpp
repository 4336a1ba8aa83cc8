#include <algorithm>
#include <stdexcept>

#include "engine/base/Guarded.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/WalkLevel.h"

namespace vantor2d {
namespace {

void checkIsRoot(const Node* node) {
    if (!node || node->getParent()) throw std::invalid_argument("the director shows only nodes without a parent");
}

bool leadsTo(const Scene* scene, const Node* node) {
    for (; scene; scene = scene->getIncomingScene()) {
        if (scene == node) return true;
    }
    return false;
}

// The scene that a chain of transitions ends in.
Scene* destinationOf(Scene* scene) {
    while (scene && scene->getIncomingScene()) scene = scene->getIncomingScene();
    return scene;
}

// A script may have given the node a parent since it handed it to the director.
void bringOn(Node& node) {
    node.removeFromParentAndCleanup(false);
    node.enter();
}

void takeOff(Node& node) {
    node.startLeaving();
    node.leave();
}

}  // namespace

// One node shown both as a scene and as the notification node would be drawn twice a frame, and would leave the
// screen while still shown when either of them is replaced.
bool Director::accept(const Scene* scene) const {
    checkIsRoot(scene);
    if (notificationNode_ && leadsTo(scene, notificationNode_.get())) {
        throw std::invalid_argument("the notification node cannot be shown as a scene");
    }
    if (!scene->canBeShown()) log("A transition that has no scene to lead to is ignored");
    return scene->canBeShown();
}

bool Director::holdsScene(const Node* node) const {
    const auto leads = [node](const RefPtr<Scene>& scene) { return leadsTo(scene.get(), node); };
    return std::ranges::any_of(stack_, leads) || leads(shown_.running) || leads(shown_.incoming) ||
           leads(shown_.outgoing);
}

void Director::pushScene(Scene* scene) {
    if (!accept(scene)) return;
    stack_.emplace_back(scene);
    switchPending_ = true;
    sendCleanupToScene_ = false;
    ended_ = false;
}

void Director::replaceScene(Scene* scene) {
    if (!accept(scene)) return;
    if (!stack_.empty()) popTo(stack_.size() - 1);
    pushScene(scene);
    sendCleanupToScene_ = true;
}

void Director::popScene() {
    if (stack_.size() > 1) {
        popTo(stack_.size() - 1);
    } else if (!stack_.empty()) {
        end();
    }
}

void Director::popToRootScene() {
    popTo(1);
}

void Director::popTo(size_t count) {
    for (; stack_.size() > count; stack_.pop_back()) {
        discarded_.push_back(stack_.back());
        switchPending_ = sendCleanupToScene_ = true;
    }
}

void Director::finishTransition(const Scene* transition) {
    if (shown_.running == transition) switchPending_ = true;
}

void Director::switchScene() {
    switchPending_ = false;
    if (stack_.empty() || stack_.back() == shown_.running) return retire({});

    Shown next{stack_.back(), stack_.back()->getIncomingScene()};
    // What the screen ended on: the running scene, or the scene that the transition shown so far led to. A
    // transition starts from there, also one that another transition led to, or one that plays again.
    const RefPtr<Scene> before = destinationOf(shown_.incoming ? shown_.incoming.get() : shown_.running.get());
    if (next.incoming) {
        // A transition plays once: what a pop comes back to is its scene.
        stack_.back() = next.incoming;
        discarded_.push_back(next.running);
        if (before != next.incoming) next.outgoing = before;
    }
    retire(std::exchange(shown_, next));

    eventDispatcher_->setInputEnabled(!next.incoming);
    if (next.incoming) next.running->beginTransition(before.get());
    bringOn(*next.running);
    if (next.outgoing) next.outgoing->startLeaving();
    // A transition that leads to another one has to wait for its own turn.
    if (next.incoming && !next.incoming->getIncomingScene()) bringOn(*next.incoming);
    next.running->finishEntering();
}

// Takes off those of the scenes that are no longer shown, and cleans up those that will not be shown again.
void Director::retire(const Shown& scenes) {
    for (const RefPtr<Scene>& scene : {scenes.outgoing, scenes.incoming, scenes.running}) {
        if (scene && !shown_.contains(scene)) takeOff(*scene);
    }
    for (const RefPtr<Scene>& scene : std::exchange(discarded_, {})) {
        if (std::ranges::find(stack_, scene) != stack_.end()) continue;
        if (shown_.contains(scene)) {
            discarded_.push_back(scene);
        } else {
            scene->cleanup();
        }
    }
}

void Director::setNotificationNode(Node* node) {
    if (notificationNode_ == node) return;
    if (node) checkIsRoot(node);
    if (node && node->isRunning()) throw std::invalid_argument("the node is running already");
    if (node && holdsScene(node)) throw std::invalid_argument("the director shows that node as a scene");
    WalkLevel::checkRoomToStart();

    const RefPtr<Node> next(node);
    if (const RefPtr<Node> previous = std::exchange(notificationNode_, next)) {
        takeOff(*previous);
        previous->cleanup();
    }
    if (!next || notificationNode_ != next) return;
    bringOn(*next);
    next->finishEntering();
}

void Director::takeDown() {
    runGuarded([this] {
        popTo(0);
        retire(std::exchange(shown_, {}));
        setNotificationNode(nullptr);
    });
    releaseEverything();
    eventDispatcher_->setInputEnabled(true);
    switchPending_ = ending_ = paused_ = false;
    ended_ = true;
}

// Calls no hook, so it is safe once the scripts are gone.
void Director::releaseEverything() {
    stack_.clear();
    discarded_.clear();
    shown_ = {};
    notificationNode_.reset();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
}

}  // namespace vantor2d
