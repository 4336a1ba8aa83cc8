#pragma once

#include "engine/scene/Node.h"

namespace vantor2d {

// The root of what the director shows, as large as the window. The director owns those on its stack.
class Scene : public Node {
public:
    Scene();
    bool init() override;
    std::string getDescription() const override { return "Scene Node"; }

    // A transition answers the scene it leads to. The director then enters that scene, keeps the outgoing one running
    // and holds input back until Director::finishTransition; the transition only animates and draws the two.
    virtual Scene* getIncomingScene() const { return nullptr; }
    // Called on a transition just before its onEnter. `outgoing` is null when nothing else was showing.
    virtual void beginTransition(Scene* /*outgoing*/) {}

    virtual void enterBackground() {}
    virtual void enterForeground() {}
};

}  // namespace vantor2d
