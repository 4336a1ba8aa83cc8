#pragma once

#include "engine/scene/Node.h"

namespace vantor2d {

class Camera;

// The root of what the director shows, as large as the window. The director owns those on its stack.
class Scene : public Node {
public:
    Scene();
    bool init() override;
    std::string getDescription() const override { return "Scene Node"; }

    // A transition answers the scene it leads to. The director then enters that scene, keeps the outgoing one running
    // and holds input back until Director::finishTransition; the transition only animates and draws the two.
    virtual Scene* getIncomingScene() const { return nullptr; }
    // False for a transition that leads to no scene. The director ignores it.
    virtual bool canBeShown() const { return true; }
    // Called on a transition just before its onEnter. `outgoing` is null when nothing else was showing.
    virtual void beginTransition(Scene* /*outgoing*/) {}

    virtual void enterBackground() {}
    virtual void enterForeground() {}

    // Draws the director's view, and then each camera's in the order they entered.
    void visit(Renderer& renderer, const Mat4& parentTransform) override;
    using Node::visit;

private:
    friend class Camera;

    void addCamera(Camera* camera);
    void removeCamera(const Camera* camera);

    std::vector<WeakPtr<Camera>> cameras_;
};

}  // namespace vantor2d
