#include "engine/transitions/TransitionScene.h"

#include "engine/render/RenderScopes.h"
#include "engine/scene/Director.h"

namespace vantor2d {
namespace {

// The scene that a chain of transitions ends in. A transition that leads to another one stands for it, as only a shown
// transition draws anything.
template <class AnyScene>
AnyScene* destinationOf(AnyScene* scene) {
    while (scene && scene->getIncomingScene()) scene = scene->getIncomingScene();
    return scene;
}

}  // namespace

SceneCard::SceneCard(Scene* scene) : scene_(scene) {
    Node::setContentSize(plain_->getArea().size);
    Node::setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    setGrid(plain_);
}

void SceneCard::visitContent(Renderer& renderer, const Mat4& transform) {
    std::optional<StencilScope> clip;
    if (mask_) {
        clip.emplace(renderer);
        mask_->visit(renderer, transform);
        clip->beginContent();
    }
    NodeGrid::visitContent(renderer, transform);
}

void SceneCard::draw(Renderer& renderer, const Mat4& transform) {
    renderer.clear({0, 0, 0, 1});
    if (const RefPtr<Scene> scene = destinationOf(scene_.lock().get())) scene->visit(renderer, transform);
}

void SceneCard::updateColor() {
    plain_->setTile(0, 0, {.opacity = getDisplayedOpacity()});
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    for (const Scene* next = incoming; next; next = next->getIncomingScene()) {
        if (next == this) return false;
    }
    if (in_) return false;
    duration_ = duration;
    incoming_ = incoming;
    return true;
}

bool TransitionScene::canBeShown() const {
    return !dynamic_cast<const TransitionScene*>(destinationOf<const Scene>(this));
}

void TransitionScene::beginTransition(Scene* outgoing) {
    checkCanChangeBelow();
    removeCards();
    elapsed_ = 0;
    cut_ = false;
    in_ = makeRef<SceneCard>(incoming_.get());
    out_ = makeRef<SceneCard>(outgoing == this ? nullptr : outgoing);
    addPart(in_, 0);
    addPart(out_, 1);
    // On a card, where a script that unschedules this node's callbacks does not stop it.
    in_->schedule([this](float delta) { advance(delta); }, 0, UINT32_MAX, 0, "clock");
    begin();
    show(0);
    for (const auto& action : driven_) action->seek(0);
}

void TransitionScene::advance(float delta) {
    elapsed_ += delta;
    if (!(elapsed_ < duration_)) return finish();
    if (cut_) return;
    const auto fraction = static_cast<float>(elapsed_ / duration_);
    show(fraction);
    for (const auto& action : driven_) action->seek(fraction);
}

void TransitionScene::finish() {
    hideOutShowIn();
    Director::getInstance().finishTransition(this);
}

void TransitionScene::hideOutShowIn() {
    if (!in_ || std::exchange(cut_, true)) return;
    in_->setVisible(false);
    out_->setVisible(false);
}

void TransitionScene::onExit() {
    Scene::onExit();
    removeCards();
}

void TransitionScene::removeCards() {
    if (in_ || out_) checkCanChangeBelow();
    driven_.clear();
    removePart(std::exchange(in_, nullptr).get());
    removePart(std::exchange(out_, nullptr).get());
}

// Anywhere but on the screen, as a script's child, a stencil or inside a picture, it would draw scenes that are drawn
// already, and could draw them inside themselves. A transition that is playing but not shown, as the one that another
// leads to, is not on the screen either.
void TransitionScene::visitContent(Renderer& renderer, const Mat4& transform) {
    if (Director::getInstance().getSceneBeingDrawn() == this) Scene::visitContent(renderer, transform);
}

void TransitionScene::draw(Renderer& renderer, const Mat4& transform) {
    if (!in_) return;
    if (!cut_) return renderer.drawSolidRect({{}, getContentSize()}, backdrop_, transform);
    if (const RefPtr<Scene> incoming = destinationOf(incoming_.get())) incoming->visit(renderer, transform);
}

void TransitionScene::drive(SceneCard& card, RefPtr<FiniteTimeAction> action) {
    action->startWithTarget(&card);
    driven_.push_back(std::move(action));
}

std::pair<SceneCard&, float> TransitionScene::takeTurns(float fraction) {
    const bool second = fraction >= 0.5f;
    out_->setVisible(!second);
    in_->setVisible(second);
    return {second ? *in_ : *out_, 1 - std::abs(2 * fraction - 1)};
}

}  // namespace vantor2d
