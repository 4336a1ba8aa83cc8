#include <algorithm>
#include <stdexcept>

#include "engine/base/Guarded.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace vantor2d {
namespace {

void checkIsRoot(const Node* node) {
    if (!node || node->getParent()) throw std::invalid_argument("the director shows only nodes without a parent");
}

bool accept(const Scene* scene) {
    checkIsRoot(scene);
    if (!scene->canBeShown()) log("A transition that has no scene to lead to is ignored");
    return scene->canBeShown();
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
    if (next.incoming) {
        // A transition plays once: what a pop comes back to is its scene.
        stack_.back() = next.incoming;
        discarded_.push_back(next.running);
        next.outgoing = shown_.incoming ? shown_.incoming : shown_.running;
        if (next.outgoing == next.incoming) next.outgoing = nullptr;
    }
    retire(std::exchange(shown_, next));

    eventDispatcher_->setInputEnabled(!next.incoming);
    if (next.incoming) next.running->beginTransition(next.outgoing.get());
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
