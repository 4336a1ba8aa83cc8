#pragma once

#include <vector>

#include "engine/actions/FiniteTimeAction.h"

namespace vantor2d {

// Base of the actions that own and drive other actions. It bounds how deep they nest and how much work one step does,
// and notices when a callback inside has stopped, restarted or stepped the action.
class CompositeAction : public ActionInterval {
public:
    using Actions = std::vector<RefPtr<FiniteTimeAction>>;

    static constexpr int kMaxDepth = 256;

    // Null when that of an inner action is.
    RefPtr<FiniteTimeAction> clone() const final { return copy(false); }
    RefPtr<FiniteTimeAction> reverse() const final { return copy(true); }

    void startWithTarget(Node* target) final;
    void stop() final;
    void update(float fraction) final;
    void prefetch() const override;
    bool isDone() const override { return FiniteTimeAction::isDone() && !behind_; }

    // The first of them.
    FiniteTimeAction* getInnerAction() const { return inner_.empty() ? nullptr : getInner(0); }

protected:
    // Held by each call that goes down into inner actions. The outermost one opens a budget that they all share.
    // Every running composite takes one each frame, so these are inline.
    class Descent {
    public:
        Descent() {
            if (budget_.descents++ > 0) return;
            budget_.work = 0;
            budget_.limit = kMaxWork;
            budget_.heldBack = false;
        }
        ~Descent() { --budget_.descents; }
        // No composite is stepping: a descent would open a fresh budget, and no check of a run is waiting.
        static bool isIdle() { return budget_.descents == 0; }
        Descent(const Descent&) = delete;
        Descent& operator=(const Descent&) = delete;

        // The constructor's check cannot see an inner action that is exchanged later, or one that is shared so often
        // that it is visited without end.
        bool isAllowed() const { return budget_.descents <= 2 * kMaxDepth && hasBudget(); }
        // False once this step has done its share. What is still due waits for the next one, and the action stays
        // undone until it has caught up.
        static bool hasBudget() {
            if (budget_.work < budget_.limit) return true;
            budget_.heldBack = true;
            return false;
        }

    private:
        friend class CompositeAction;

        // Inner steps in one step of the outermost action. Each may call a script.
        static constexpr int kMaxWork = 1 << 17;

        struct Budget {
            int descents;
            int work;
            // Where this share of the step ends; kMaxWork unless actions that run side by side have split it.
            int limit;
            // Some inner step was held back for want of budget, so the outermost action has work left for the next
            // frame.
            bool heldBack;
        };
        static inline Budget budget_{0, 0, kMaxWork, false};
    };

    // Throws for a null action and for nesting deeper than kMaxDepth. The duration starts as the longest inner one.
    explicit CompositeAction(const Actions& actions);

    // Resets the run and starts the inner actions that come first.
    virtual void begin() { startInner(0); }
    // What update does while there is a target.
    virtual void advance(float fraction) = 0;
    // An action like this one round the copied or reversed inner actions.
    virtual RefPtr<FiniteTimeAction> rebuild(Actions actions, bool reversed) const = 0;
    virtual Node* getInnerTarget() const { return getTarget(); }

    size_t getInnerCount() const { return inner_.size(); }
    FiniteTimeAction* getInner(size_t index) const { return inner_[index].action.get(); }
    bool isInnerStarted(size_t index) const { return inner_[index].started; }
    // Throws as the constructor does, and for an action that contains this one.
    void replaceInner(FiniteTimeAction* action);

    void startInner(size_t index);
    // Both start the inner action if need be, and answer false when the caller must return at once. Most callers
    // drop that answer, so the checks that make it are inline, where the compiler can leave them out.
    bool seekInner(size_t index, float fraction) {
        unsigned changes = 0;
        return moveInner(index, fraction, changes) && changes == changes_ && getTarget() && !Descent::budget_.heldBack;
    }
    bool finishInner(size_t index);

    enum class Outcome { Ran, HeldBack, Stopped };
    // Seeks (or, at 1, finishes) one of `sharers` inner actions that run side by side within its share of what is left
    // of this step's budget, so that one of them that falls behind leaves the others enough to keep their time.
    // Stopped when the caller must return at once; HeldBack only leaves this action behind.
    Outcome runShare(size_t index, float fraction, size_t sharers);

private:
    struct Inner {
        RefPtr<FiniteTimeAction> action;
        bool started = false;
    };
    // Most composites hold one action, which each step reads: it lives in the composite, the others beside it. It
    // comes last, next to what the steps of the composites that derive from this one read with it.
    class InnerList {
    public:
        size_t size() const { return first_.action ? rest_.size() + 1 : 0; }
        bool empty() const { return !first_.action; }
        Inner& operator[](size_t index) { return index == 0 ? first_ : rest_[index - 1]; }
        const Inner& operator[](size_t index) const { return index == 0 ? first_ : rest_[index - 1]; }
        void reserve(size_t count) { rest_.reserve(count > 0 ? count - 1 : 0); }
        void push_back(Inner inner) {
            if (empty()) {
                first_ = std::move(inner);
            } else {
                rest_.push_back(std::move(inner));
            }
        }

    private:
        std::vector<Inner> rest_;
        Inner first_;
    };

    static int depthAround(FiniteTimeAction* action);
    bool isInside(FiniteTimeAction* action) const;
    RefPtr<FiniteTimeAction> copy(bool reversed) const;
    void stopInner(size_t index);
    // False when the inner action could not be moved. `changes` is then the count as the move began, which a callback
    // inside raises.
    bool moveInner(size_t index, float fraction, unsigned& changes);

    InnerList inner_;
    int depth_ = 1;
    // Counts all that changes the run, so that a change made inside a callback shows afterwards.
    unsigned changes_ = 0;
    // The last update ran out of budget before it reached its fraction.
    bool behind_ = false;
};

}  // namespace vantor2d
