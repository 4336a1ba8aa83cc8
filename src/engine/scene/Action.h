#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace vantor2d {

class ActionManager;

// Something that happens to a node over time. The action manager owns it while it runs. It does not own its target,
// so every override must cope with a null one.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // Most actions, a repeat among them, lie in this many bytes from the start.
    static constexpr size_t kActionBytes = 176;

    // An override of these two calls the base.
    virtual void startWithTarget(Node* target) { originalTarget_ = target_ = target; }
    // Called once when the action is done or is removed early.
    virtual void stop() { target_ = nullptr; }

    virtual void step(float /*delta*/) {}
    // Takes the step if nothing in it can call a script or change an action, and the action does not end in it, and
    // answers whether it did. Through such a step nothing can take the action or its node away.
    virtual bool stepQuietly(float /*delta*/) { return false; }
    // Asks for the memory that the next step will read besides the action's first lines and its node's first line,
    // which the manager's walk has asked for already, a few steps ahead. It changes nothing.
    virtual void prefetch() const {}
    // Shows the state at a fraction of the whole: 0 at the start, 1 at the end.
    virtual void update(float /*fraction*/) {}
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return target_.get(); }
    void setTarget(Node* target) { target_ = target; }
    // It stays after stop().
    Node* getOriginalTarget() const { return originalTarget_.get(); }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

private:
    friend class ActionManager;

    WeakPtr<Node> target_;
    WeakPtr<Node> originalTarget_;
    int tag_ = kInvalidTag;
    // Where it runs, if it does.
    ActionManager* manager_ = nullptr;
    size_t slot_ = 0;
};

}  // namespace vantor2d
