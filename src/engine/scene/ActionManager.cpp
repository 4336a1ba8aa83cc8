/*
 * Runs actions from a list of slots that update() walks in order. runs_ owns the actions, byNode_
 * finds them by node, and each running action records its manager and slot, so these have to
 * change together. end() empties a slot but leaves it in place, and compact() closes the gaps
 * before the next walk, so slot numbers hold while steps start and stop actions.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Guarded.h"
#include "engine/base/Prefetch.h"

namespace vantor2d {

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) throw std::invalid_argument("running an action takes an action and a node");
    const RefPtr<Action> held(action);
    const RefPtr<Node> node(target);
    if (action->manager_) action->manager_->end(action->slot_);

    action->startWithTarget(target);
    // Starting may itself have set this action running again. A second entry would give one action
    // two slots.
    if (action->manager_) return;
    action->manager_ = this;
    action->slot_ = runs_.size();
    // The node is not owned, and update() reads it, so a node's actions must be removed before it
    // goes away.
    runs_.push_back({held, target});
    byNode_[target].push_back(action);
}

void ActionManager::end(size_t slot) {
    // Emptying the slot first makes a second end() of it harmless. stop() comes last, when the
    // records are consistent again, so it may start or remove actions.
    const RefPtr<Action> action = std::move(runs_[slot].action);
    if (!action) return;
    hasGaps_ = true;
    action->manager_ = nullptr;
    const auto siblings = byNode_.find(runs_[slot].node);
    std::erase(siblings->second, action.get());
    if (siblings->second.empty()) byNode_.erase(siblings);
    runGuarded([&] { action->stop(); });
}

void ActionManager::removeAction(Action* action, const Node* target) {
    if (action && action->manager_ == this && runs_[action->slot_].node == target) end(action->slot_);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    const auto found = byNode_.find(target);
    if (found == byNode_.end()) return;
    // A copy, because end() erases from the list being walked and may drop it from the map. The
    // references keep the actions alive while others are stopped.
    const std::vector<RefPtr<Action>> actions(found->second.begin(), found->second.end());
    for (const RefPtr<Action>& action : actions) removeAction(action.get(), target);
}

void ActionManager::removeAllActions() {
    for (size_t slot = runs_.size(); slot > 0; --slot) end(slot - 1);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const auto actions = byNode_.find(target);
    if (actions == byNode_.end()) return nullptr;
    const auto found = std::ranges::find(actions->second, tag, &Action::getTag);
    return found == actions->second.end() ? nullptr : *found;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const auto actions = byNode_.find(target);
    return actions == byNode_.end() ? 0 : actions->second.size();
}

void ActionManager::compact() {
    if (!std::exchange(hasGaps_, false)) return;
    std::erase_if(runs_, [](const Run& run) { return !run.action; });
    // Closing a gap moves later runs: with slot 1 of three empty, the action in slot 2 is now in
    // slot 1.
    for (size_t slot = 0; slot < runs_.size(); ++slot) runs_[slot].action->slot_ = slot;
}

// The runs lie in order, and their actions and nodes anywhere in the heap. The walk asks for the memory of a run far
// ahead, and for what that points at once it has come.
void ActionManager::prefetchAhead(size_t slot) const {
    constexpr size_t kAhead = 8;
    if (slot + 2 * kAhead < runs_.size()) {
        prefetchBytes<Action::kActionBytes>(runs_[slot + 2 * kAhead].action.get());
        prefetchBytes<Node::kBytesReadByActions>(runs_[slot + 2 * kAhead].node);
    }
    if (slot + kAhead < runs_.size()) {
        if (const Action* action = runs_[slot + kAhead].action.get()) action->prefetch();
    }
}

void ActionManager::update(float delta) {
    // A nested update would compact the runs and shift the slots under the outer walk.
    if (updating_) return;
    const ScopedFlag updating(updating_);
    compact();

    // The count is fixed here, so an action started during the walk takes its first step in the
    // next update.
    for (size_t slot = 0, count = runs_.size(); slot < count; ++slot) {
        prefetchAhead(slot);
        Action* running = runs_[slot].action.get();
        // Nothing can take the action or its node away in a quiet step, which most are.
        if (!running || runs_[slot].node->isPaused() || running->stepQuietly(delta)) continue;
        // A full step may remove the action or release its node, and both are needed until it is
        // over.
        const RefPtr<Action> action = running;
        const RefPtr<Node> node(runs_[slot].node);
        const bool stepped = runGuarded([&] { action->step(delta); });
        // If the step removed the action, or started it anew in another slot, this slot is already
        // empty and end() does nothing.
        if (!stepped || action->isDone()) end(slot);
    }
}

}  // namespace vantor2d
