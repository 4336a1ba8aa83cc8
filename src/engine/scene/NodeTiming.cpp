/*
 * Ties a node to the scheduler, the action manager and the event dispatcher, naming the node as
 * the target of what it registers. The node holds pointers to the first two, which can be
 * exchanged, and asks the director for the dispatcher at each use. Its paused state is passed
 * along with each new callback, so that one scheduled during a pause is registered as paused.
 */
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace vantor2d {

EventDispatcher* Node::getEventDispatcher() {
    return Director::getInstance().getEventDispatcher();
}

void Node::setPaused(bool paused) {
    paused_ = paused;
    scheduler_->setTargetPaused(this, paused);
    if (paused) {
        getEventDispatcher()->pauseEventListenersForTarget(this);
    } else {
        getEventDispatcher()->resumeEventListenersForTarget(this);
    }
}

void Node::runAction(const RefPtr<Action>& action) {
    actionManager_->addAction(action.get(), this);
}

void Node::stopAction(Action* action) {
    actionManager_->removeAction(action, this);
}

void Node::stopAllActions() {
    actionManager_->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager_->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager_->getNumberOfRunningActionsInTarget(this);
}

void Node::setActionManager(ActionManager* manager) {
    if (!manager || actionManager_ == manager) return;
    // Must come before the exchange, since it works on the current manager. Running actions are
    // dropped, not carried over to the new one.
    stopAllActions();
    actionManager_ = manager;
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The temporary reference lasts for the whole call, so an update may release the node. Between
    // calls the captured pointer does not keep the node alive.
    scheduler_->scheduleUpdate([this](float delta) { RefPtr(this)->update(delta); }, this, priority, paused_);
}

void Node::unscheduleUpdate() {
    scheduler_->unscheduleUpdate(this);
}

void Node::schedule(Scheduler::Callback callback, float interval, uint32_t repeat, float delay,
                    const std::string& key) {
    auto holding = [this, callback = std::move(callback)](float elapsed) {
        // Holds the node until the callback returns, even if the callback gives up the last other
        // reference to it.
        const RefPtr<Node> self(this);
        callback(elapsed);
    };
    scheduler_->schedule(std::move(holding), this, interval, repeat, delay, paused_, key);
}

void Node::scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler_->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler_->unscheduleAllForTarget(this);
}

void Node::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler_ == scheduler) return;
    // Clears the old scheduler while scheduler_ still points to it; the callbacks have to be
    // scheduled again on the new one.
    unscheduleAllCallbacks();
    scheduler_ = scheduler;
}

}  // namespace vantor2d
