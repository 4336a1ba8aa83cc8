#pragma once

#include "engine/actions/CompositeAction.h"
#include "engine/actions/Easing.h"

namespace vantor2d {

// One action after another. An action that has ended is not entered again when an ease turns time back.
class Sequence : public CompositeAction {
public:
    explicit Sequence(const Actions& actions);

private:
    void begin() override;
    void advance(float fraction) override;
    RefPtr<FiniteTimeAction> rebuild(Actions actions, bool reversed) const override;
    void fireInstantsFrom(size_t index, Node& target) const;

    // When each action starts, and then when the last one ends.
    std::vector<double> times_{0};
    size_t current_ = 0;
};

// Actions that start together. It lasts as long as the longest.
class Spawn : public CompositeAction {
public:
    explicit Spawn(const Actions& actions);

private:
    void begin() override;
    void advance(float fraction) override;
    RefPtr<FiniteTimeAction> rebuild(Actions actions, bool reversed) const override;

    // Each action's length as a part of the longest.
    std::vector<double> shares_;
    std::vector<bool> finished_;
};

class Repeat : public CompositeAction {
public:
    Repeat(const RefPtr<FiniteTimeAction>& action, unsigned times);

    // The duration follows the new action.
    void setInnerAction(FiniteTimeAction* action);

private:
    void begin() override;
    void advance(float fraction) override;
    RefPtr<FiniteTimeAction> rebuild(Actions actions, bool reversed) const override;

    unsigned times_;
    unsigned passes_ = 0;
};

// Its duration is that of one pass, and one pass is what it plays inside another composite.
class RepeatForever : public CompositeAction {
public:
    explicit RepeatForever(const RefPtr<FiniteTimeAction>& action) : CompositeAction({action}) {}

    void setInnerAction(ActionInterval* action);
    void step(float delta) override;
    bool stepQuietly(float delta) override;
    bool isDone() const override { return false; }

private:
    void begin() override;
    void advance(float fraction) override { seekInner(0, fraction); }
    RefPtr<FiniteTimeAction> rebuild(Actions actions, bool reversed) const override;

    double timeInPass_ = 0;
};

// Runs an action on another node than the one that runs this.
class TargetedAction : public CompositeAction {
public:
    TargetedAction(Node* target, const RefPtr<FiniteTimeAction>& action)
        : CompositeAction({action}), forcedTarget_(target) {}

    Node* getForcedTarget() const { return forcedTarget_.get(); }
    // For the next start.
    void setForcedTarget(Node* target) { forcedTarget_ = target; }

private:
    void advance(float fraction) override { seekInner(0, fraction); }
    RefPtr<FiniteTimeAction> rebuild(Actions actions, bool reversed) const override;
    Node* getInnerTarget() const override { return getForcedTarget(); }

    WeakPtr<Node> forcedTarget_;
};

// Plays an action along a time curve.
class ActionEase : public CompositeAction {
public:
    ActionEase(const RefPtr<FiniteTimeAction>& action, Easing easing) : CompositeAction({action}), easing_(easing) {}

    const Easing& getEasing() const { return easing_; }
    void setParameter(float parameter) { easing_.parameter = parameter; }

private:
    void advance(float fraction) override;
    RefPtr<FiniteTimeAction> rebuild(Actions actions, bool reversed) const override;

    Easing easing_;
};

}  // namespace vantor2d
