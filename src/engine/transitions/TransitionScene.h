#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/scene/Scene.h"
#include "engine/transitions/Grid.h"

namespace vantor2d {

// An opaque picture of a scene, as large as the window and anchored at its centre. A transition animates two of these
// and so never changes the scenes themselves.
class SceneCard : public NodeGrid {
public:
    explicit SceneCard(Scene* scene);

    // Only what this node covers is shown. It is not part of the tree.
    void setMask(RefPtr<Node> mask) { mask_ = std::move(mask); }

    void draw(Renderer& renderer, const Mat4& transform) override;

protected:
    void visitContent(Renderer& renderer, const Mat4& transform) override;
    void updateColor() override;

private:
    WeakPtr<Scene> scene_;
    RefPtr<TiledGrid> plain_ = makeRef<TiledGrid>(Rect{}, GridSize{});
    RefPtr<Node> mask_;
};

// Leads from the running scene to another. This kind shows the outgoing scene until its time is up.
class TransitionScene : public Scene {
public:
    // False, with nothing changed, while it plays and for a scene that leads back to this transition.
    virtual bool initWithDuration(float duration, Scene* incoming);

    // Both do nothing unless it is playing.
    void finish();
    void hideOutShowIn();

    bool canBeShown() const override;
    Scene* getIncomingScene() const override { return incoming_.get(); }
    void beginTransition(Scene* outgoing) override;
    void onExit() override;
    // The backdrop, until it is cut short; then the incoming scene.
    void draw(Renderer& renderer, const Mat4& transform) override;

protected:
    // Nothing, not even its children, unless the director is drawing it as its running scene.
    void visitContent(Renderer& renderer, const Mat4& transform) override;
    // The incoming card starts behind the outgoing one.
    virtual void begin() {}
    // Poses the cards for a fraction of the time, from 0 to 1.
    virtual void show(float /*fraction*/) {}

    // Runs an action on a card by the transition's clock.
    void drive(SceneCard& card, RefPtr<FiniteTimeAction> action);
    void bringIncomingToFront() { in_->setLocalZOrder(2); }
    // Shows the outgoing card in the first half and the incoming one in the second. Answers that card, and how far
    // it is from its own end of the transition, from 0 to 1.
    std::pair<SceneCard&, float> takeTurns(float fraction);

    float duration_ = 0;
    Color4B backdrop_{0, 0, 0, 255};
    RefPtr<SceneCard> in_;
    RefPtr<SceneCard> out_;

private:
    void advance(float delta);
    void removeCards();

    RefPtr<Scene> incoming_;
    std::vector<RefPtr<FiniteTimeAction>> driven_;
    double elapsed_ = 0;
    bool cut_ = false;
};

// A transition that can lend its time curve to an action.
class TransitionEaseScene {
public:
    virtual RefPtr<ActionInterval> easeActionWithAction(ActionInterval* action) const = 0;

protected:
    ~TransitionEaseScene() = default;
};

}  // namespace vantor2d
