/*
 * Drives inner actions under one budget of work that nested composites share. startWithTarget,
 * stop, update and copy each hold a Descent; update hands its fraction to the derived class's
 * advance, which can move inner actions through seekInner, finishInner or runShare. An inner step
 * may run a callback that changes this very action, so such changes raise changes_, and comparing
 * counts tells whether to go on. behind_ keeps the action undone while a spent budget has left it
 * short of its fraction.
 */
#include "engine/actions/CompositeAction.h"

#include <stdexcept>
#include <unordered_set>

#include "engine/base/Prefetch.h"

namespace vantor2d {
namespace {

// Actions visited in one copy, which calls no script.
constexpr int kMaxCopyWork = 1 << 20;
// Enough to start and seek an inner action however finely a step is shared.
constexpr int kLeastShare = 8;

}  // namespace

CompositeAction::CompositeAction(const Actions& actions) : ActionInterval(0) {
    inner_.reserve(actions.size());
    for (const RefPtr<FiniteTimeAction>& action : actions) {
        depth_ = std::max(depth_, depthAround(action.get()));
        setDuration(std::max(getDuration(), static_cast<float>(action->getLength())));
        inner_.push_back({action});
    }
}

int CompositeAction::depthAround(FiniteTimeAction* action) {
    if (!action) throw std::invalid_argument("an inner action is missing");
    const auto* composite = refCast<CompositeAction>(action);
    const int depth = composite ? composite->depth_ + 1 : 1;
    if (depth > kMaxDepth) throw std::length_error("actions are nested too deeply");
    return depth;
}

bool CompositeAction::isInside(FiniteTimeAction* action) const {
    // A stack of its own and a set of visited composites: one that is shared by many is searched
    // once, and deep nesting uses no call stack.
    std::vector<FiniteTimeAction*> pending{action};
    std::unordered_set<const CompositeAction*> seen;
    while (!pending.empty()) {
        const auto* composite = refCast<CompositeAction>(pending.back());
        pending.pop_back();
        if (composite == this) return true;
        if (!composite || !seen.insert(composite).second) continue;
        for (size_t index = 0; index < composite->inner_.size(); ++index) pending.push_back(composite->getInner(index));
    }
    return false;
}

void CompositeAction::replaceInner(FiniteTimeAction* action) {
    if (action == getInner(0)) return;
    if (isInside(action)) throw std::invalid_argument("an action cannot contain itself");
    depth_ = depthAround(action);
    ++changes_;
    // Stopping the old action may run a callback that drops the last other reference to the new
    // one.
    const RefPtr<FiniteTimeAction> held = action;
    stopInner(0);
    inner_[0] = {held};
}

RefPtr<FiniteTimeAction> CompositeAction::copy(bool reversed) const {
    const Descent descent;
    // A shared inner action is copied each time it is met, so the count has to bound the copies:
    // twenty levels that each hold the same action twice come to over two million visits.
    Descent::budget_.work += static_cast<int>(inner_.size());
    if (Descent::budget_.descents > 2 * kMaxDepth || Descent::budget_.work >= kMaxCopyWork) return nullptr;
    Actions copies;
    for (size_t index = 0; index < inner_.size(); ++index) {
        copies.push_back(reversed ? getInner(index)->reverse() : getInner(index)->clone());
        if (!copies.back()) return nullptr;
    }
    RefPtr<FiniteTimeAction> result = rebuild(std::move(copies), reversed);
    // The constructor takes the longest inner length, which need not be this action's duration.
    result->setDuration(getDuration());
    return result;
}

void CompositeAction::startWithTarget(Node* target) {
    stop();
    ActionInterval::startWithTarget(target);
    const Descent descent;
    if (descent.isAllowed()) begin();
}

void CompositeAction::stop() {
    ++changes_;
    ActionInterval::stop();
    const Descent descent;
    // Only the depth is checked, not the budget, so that inner actions are still stopped when a
    // step has used up its work.
    if (Descent::budget_.descents > 2 * kMaxDepth) return;
    for (size_t index = 0; index < inner_.size(); ++index) stopInner(index);
}

void CompositeAction::prefetch() const {
    if (!inner_.empty()) prefetchBytes<kActionBytes>(getInner(0));
}

void CompositeAction::update(float fraction) {
    ++changes_;
    const Descent descent;
    if (getTarget() && descent.isAllowed()) advance(fraction);
    behind_ = Descent::budget_.heldBack;
}

void CompositeAction::startInner(size_t index) {
    Node* target = getInnerTarget();
    // Marked as started before the call below, so that a callback inside it cannot start the
    // action twice.
    if (index >= inner_.size() || !target || std::exchange(inner_[index].started, true)) return;
    ++Descent::budget_.work;
    getInner(index)->startWithTarget(target);
}

void CompositeAction::stopInner(size_t index) {
    if (std::exchange(inner_[index].started, false)) getInner(index)->stop();
}

bool CompositeAction::moveInner(size_t index, float fraction, unsigned& changes) {
    if (!inner_[index].started) startInner(index);
    // Starting may have run a callback that stopped the inner action again.
    if (!inner_[index].started || !Descent::hasBudget()) return false;
    ++Descent::budget_.work;
    changes = ++changes_;
    const RefPtr<FiniteTimeAction> held = inner_[index].action;
    held->seek(fraction);
    return true;
}

CompositeAction::Outcome CompositeAction::runShare(size_t index, float fraction, size_t sharers) {
    Descent::Budget& budget = Descent::budget_;
    const Descent::Budget outer = budget;
    const int left = std::max(outer.limit - outer.work, 0);
    const int share = static_cast<int>(static_cast<size_t>(left) / std::max<size_t>(sharers, 1));
    // With a limit of 100, 40 used and 3 sharers, the share is 60 / 3 = 20 and the limit becomes
    // 60. With 10 left for 4 sharers, the share of 2 is raised to 8.
    budget.limit = outer.work + std::max(share, std::min(left, kLeastShare));
    budget.heldBack = false;
    const unsigned changes = changes_;
    const bool ran = fraction == 1 ? finishInner(index) : seekInner(index, fraction);
    const bool heldBack = budget.heldBack;
    budget.limit = outer.limit;
    budget.heldBack = outer.heldBack || heldBack;
    if (ran) return Outcome::Ran;
    // seekInner counts itself once; any other change was made by a callback inside.
    return heldBack && getTarget() && changes_ == changes + 1 ? Outcome::HeldBack : Outcome::Stopped;
}

bool CompositeAction::finishInner(size_t index) {
    // An inner action that was held back is not stopped, so a later step can finish it.
    if (!seekInner(index, 1)) return false;
    stopInner(index);
    return true;
}

}  // namespace vantor2d
