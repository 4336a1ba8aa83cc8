#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/Action.h"

namespace vantor2d {

// Steps the running actions of unpaused nodes once a frame, in the order they were started. The director owns it.
class ActionManager : public Ref {
public:
    // An action runs once at a time: one that is running is stopped and starts over on this target.
    void addAction(Action* action, Node* target);
    // Nothing happens unless the action runs on that target.
    void removeAction(Action* action, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void update(float delta);

private:
    // A run that has ended has no action, and keeps its slot until the next frame.
    struct Run {
        RefPtr<Action> action;
        Node* node;
    };

    ~ActionManager() override;
    void end(size_t slot);
    void compact();
    void prefetchAhead(size_t slot) const;

    std::vector<Run> runs_;
    std::unordered_map<const Node*, std::vector<Action*>> byNode_;
    bool hasGaps_ = false;
    bool updating_ = false;
};

}  // namespace vantor2d
