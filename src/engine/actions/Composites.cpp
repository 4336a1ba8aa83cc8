#include "engine/actions/Composites.h"

#include <algorithm>

#include "engine/actions/Instants.h"
#include "engine/actions/Tweens.h"

namespace vantor2d {
namespace {

// Exactly 1 ends an action, so one that is only passing through that value must not be given it.
float unfinished(double fraction) {
    const auto value = static_cast<float>(fraction);
    return value == 1 ? std::nextafter(1.0f, 0.0f) : value;
}

}  // namespace

Sequence::Sequence(const Actions& actions) : CompositeAction(actions) {
    for (const RefPtr<FiniteTimeAction>& action : actions) times_.push_back(times_.back() + action->getLength());
    setDuration(static_cast<float>(times_.back()));
}

void Sequence::begin() {
    current_ = 0;
    startInner(0);
}

void Sequence::advance(float fraction) {
    const RefPtr<Node> target = getTarget();
    const double total = times_.back();
    const double time = fraction * total;
    for (; current_ < getInnerCount(); ++current_) {
        const size_t index = current_;
        const double start = times_[index], end = times_[index + 1];
        // The last action that takes time follows an overshoot, and ends only with the whole.
        const bool over = end == start || (end < total && time * kSlack >= end);
        if (fraction != 1 && !over) {
            seekInner(index, unfinished((start > 0 ? std::max(time - start, 0.0) : time) / (end - start)));
            return;
        }
        if (!finishInner(index)) {
            if (!getTarget() && refCast<RemoveSelf>(getInner(index))) fireInstantsFrom(index + 1, *target);
            return;
        }
    }
}

// RemoveSelf stops the sequence it stands in, but "remove the node, then tell me" has to work.
void Sequence::fireInstantsFrom(size_t index, Node& target) const {
    for (; index < getInnerCount() && refCast<ActionInstant>(getInner(index)); ++index) {
        FiniteTimeAction* action = getInner(index);
        action->startWithTarget(&target);
        action->seek(1);
        action->stop();
    }
}

RefPtr<FiniteTimeAction> Sequence::rebuild(Actions actions, bool reversed) const {
    if (reversed) std::ranges::reverse(actions);
    return makeRef<Sequence>(actions);
}

Spawn::Spawn(const Actions& actions) : CompositeAction(actions), finished_(actions.size()) {
    for (const RefPtr<FiniteTimeAction>& action : actions) {
        shares_.push_back(getLength() > 0 ? action->getLength() / getLength() : 0);
    }
}

void Spawn::begin() {
    finished_.assign(getInnerCount(), false);
    for (size_t index = 0; index < getInnerCount(); ++index) startInner(index);
}

// One action that falls behind must not stop the others: each first runs on its share of the step, and what they
// leave goes to those that fell behind.
void Spawn::advance(float fraction) {
    size_t sharers = std::ranges::count(finished_, false);
    for (int round = 0; round < 2; ++round) {
        bool behind = false;
        for (size_t index = 0; index < getInnerCount(); ++index) {
            if (finished_[index]) continue;
            const double share = shares_[index];
            const bool finish = fraction == 1 || share == 0 || (share < 1 && fraction * kSlack >= share);
            switch (runShare(index, finish ? 1 : unfinished(fraction / share), round == 0 ? sharers-- : 1)) {
                case Outcome::Ran: finished_[index] = finish; break;
                case Outcome::HeldBack: behind = true; break;
                case Outcome::Stopped: return;
            }
        }
        if (!behind || !Descent::hasBudget()) return;
    }
}

// Backwards, the actions end together.
RefPtr<FiniteTimeAction> Spawn::rebuild(Actions actions, bool reversed) const {
    for (RefPtr<FiniteTimeAction>& action : actions) {
        const auto wait = static_cast<float>(getLength() - action->getLength());
        if (reversed && wait > 0) action = makeRef<Sequence>(Actions{makeRef<DelayTime>(wait), action});
    }
    return makeRef<Spawn>(actions);
}

Repeat::Repeat(const RefPtr<FiniteTimeAction>& action, unsigned times) : CompositeAction({action}), times_(times) {
    setDuration(static_cast<float>(action->getLength() * times));
}

void Repeat::setInnerAction(FiniteTimeAction* action) {
    if (action == getInnerAction()) return;
    replaceInner(action);
    setDuration(static_cast<float>(action->getLength() * times_));
}

void Repeat::begin() {
    passes_ = 0;
    startInner(0);
}

void Repeat::advance(float fraction) {
    if (passes_ == times_) return;
    const double progress = static_cast<double>(fraction) * times_;
    const unsigned due = fraction == 1 ? times_ : std::min(saturate<unsigned>(progress * kSlack), times_ - 1);
    for (; passes_ < due; ++passes_) {
        if (!finishInner(0)) return;
    }
    if (passes_ < times_) seekInner(0, unfinished(passes_ > 0 ? std::max(progress - passes_, 0.0) : progress));
}

RefPtr<FiniteTimeAction> Repeat::rebuild(Actions actions, bool /*reversed*/) const {
    return makeRef<Repeat>(actions[0], times_);
}

void RepeatForever::setInnerAction(ActionInterval* action) {
    if (action == getInnerAction()) return;
    replaceInner(action);
    setDuration(action->getDuration());
    timeInPass_ = 0;
}

void RepeatForever::begin() {
    timeInPass_ = 0;
    startInner(0);
}

// Most frames only go on with a pass of a quiet action. Nothing in it can stop, change or step an action or use the
// budget, so the seek may leave out what guards against that, and what it does is the same to the bit.
bool RepeatForever::stepQuietly(float delta) {
    FiniteTimeAction* inner = getInner(0);
    if (!inner->isQuiet() || !Descent::isIdle() || !isInnerStarted(0) || !getTarget()) return false;
    const double length = inner->getLength();
    const double time = addTime(timeInPass_, delta);
    if (length == 0 || time * kSlack >= length) return false;
    timeInPass_ = time;
    inner->seek(static_cast<float>(time / length));
    return true;
}

void RepeatForever::step(float delta) {
    if (stepQuietly(delta)) return;
    const Descent descent;
    if (!getTarget() || !descent.isAllowed()) return;
    const double length = getInner(0)->getLength();
    if (length == 0) {
        finishInner(0);
        return;
    }
    timeInPass_ = addTime(timeInPass_, delta);
    while (timeInPass_ * kSlack >= length) {
        if (!finishInner(0)) return;
        timeInPass_ = std::max(timeInPass_ - length, 0.0);
    }
    seekInner(0, static_cast<float>(timeInPass_ / length));
}

RefPtr<FiniteTimeAction> RepeatForever::rebuild(Actions actions, bool /*reversed*/) const {
    return makeRef<RepeatForever>(actions[0]);
}

RefPtr<FiniteTimeAction> TargetedAction::rebuild(Actions actions, bool /*reversed*/) const {
    return makeRef<TargetedAction>(getForcedTarget(), actions[0]);
}

void ActionEase::advance(float fraction) {
    seekInner(0, fraction == 1 ? 1 : unfinished(easing_(fraction)));
}

RefPtr<FiniteTimeAction> ActionEase::rebuild(Actions actions, bool reversed) const {
    return makeRef<ActionEase>(actions[0], reversed ? easing_.reversed() : easing_);
}

}  // namespace vantor2d
