#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/scene/Director.h"

namespace vantor2d {
namespace {

using testing::ElementsAre;

struct Probe : Action {
    void step(float) override {
        ++steps;
        if (onStep) onStep();
    }
    void stop() override {
        ++stops;
        Action::stop();
    }
    bool isDone() const override { return false; }

    std::function<void()> onStep;
    int steps = 0;
    int stops = 0;
};

class SceneGraph : public testing::Test {
protected:
    SceneGraph() {
        director.runWithScene(scene.get());
        frame();
    }

    // The director outlives the test, and the next test's first frame would still run what this one left in it.
    ~SceneGraph() override {
        scene->unscheduleAllCallbacks();
        scene->stopAllActions();
        for (const auto& listener : listeners) director.getEventDispatcher()->removeEventListener(listener.get());
    }

    void frame() { director.mainLoop(0.1f); }

    RefPtr<Probe> runProbe(Node& node) {
        auto probe = makeRef<Probe>();
        node.runAction(probe);
        return probe;
    }

    Director& director = Director::getInstance();
    RefPtr<Scene> scene = makeInitialized<Scene>();
    std::vector<RefPtr<EventListener>> listeners;
};

TEST_F(SceneGraph, AnActionThatEndsEarlyIsStoppedOnce) {
    auto node = makeRef<Node>();
    const auto stopped = runProbe(*scene), throwing = runProbe(*scene), orphaned = runProbe(*node);
    const auto survivor = runProbe(*scene);
    stopped->onStep = [&] { scene->stopAction(stopped.get()); };
    throwing->onStep = [] { throw std::runtime_error("broken"); };
    node.reset();
    frame();
    frame();

    EXPECT_THAT((std::vector{stopped->stops, throwing->stops, orphaned->stops, survivor->stops}),
                ElementsAre(1, 1, 1, 0));
    EXPECT_THAT((std::vector{stopped->steps, throwing->steps, orphaned->steps, survivor->steps}),
                ElementsAre(1, 1, 0, 2));
    EXPECT_EQ(orphaned->getOriginalTarget(), nullptr);
}

TEST_F(SceneGraph, ACallbackThatThrowsCostsNoOtherItsTurn) {
    std::vector<std::string> calls;
    scene->schedule([](float) { throw std::runtime_error("broken"); }, 0, kRepeatForever, 0, "first");
    scene->schedule([&](float) { calls.emplace_back("timer"); }, 0, kRepeatForever, 0, "second");
    frame();

    const auto listen = [&](const char* name, std::function<void(Ref*)> callback) {
        const auto listener = makeRef<EventListenerCustom>(name, std::move(callback));
        director.getEventDispatcher()->addEventListenerWithFixedPriority(listener.get(), 1);
        listeners.emplace_back(listener);
    };
    listen("ping", [](Ref*) { throw std::runtime_error("broken"); });
    listen("ping", [&](Ref*) { calls.emplace_back("ping"); });
    listen("other", [&](Ref*) { calls.emplace_back("other"); });
    director.getEventDispatcher()->dispatchCustomEvent("ping");

    EXPECT_THAT(calls, ElementsAre("timer", "ping"));
}

TEST_F(SceneGraph, PartsRunWithTheirNodeButAreNoChildren) {
    struct Composite : Node {
        using Node::addPart;
    };
    const auto composite = makeRef<Composite>();
    const auto part = makeRef<Node>();
    composite->addPart(part);
    scene->addChild(composite);
    composite->removeAllChildren();
    part->removeFromParent();

    EXPECT_EQ(composite->getChildrenCount(), 0u);
    EXPECT_EQ(part->getScene(), scene.get());
    EXPECT_TRUE(part->isRunning());
    composite->removeFromParent();
    EXPECT_FALSE(part->isRunning());
}

TEST_F(SceneGraph, AnInterruptedTransitionLeavesOnlyItsSceneOnTheStack) {
    struct Transition : Scene {
        Scene* getIncomingScene() const override { return incoming.get(); }
        RefPtr<Scene> incoming = makeRef<Scene>();
    };
    const auto transition = makeRef<Transition>();
    const auto running = [&] { return std::vector{scene->isRunning(), transition->incoming->isRunning()}; };
    director.replaceScene(transition.get());
    frame();
    EXPECT_THAT(running(), ElementsAre(true, true));

    director.pushScene(makeRef<Scene>().get());
    frame();
    EXPECT_THAT(running(), ElementsAre(false, false));

    director.popScene();
    frame();
    EXPECT_EQ(director.getRunningScene(), transition->incoming.get());
    EXPECT_EQ(scene->getReferenceCount(), 1u);
    EXPECT_EQ(transition->getReferenceCount(), 1u);
}

TEST(Timer, CallsItsHooksUntilTheRepeatsAreUsedUp) {
    struct Counter : Timer {
        void trigger(float elapsed) override { calls.push_back(elapsed); }
        void cancel() override { calls.push_back(-1); }
        std::vector<float> calls;
    };
    const auto timer = makeRef<Counter>();
    timer->setupTimerWithInterval(0.5f, 1, 1);
    for (int i = 0; i < 12; ++i) timer->update(0.25f);
    EXPECT_THAT(timer->calls, ElementsAre(1, 0.5f, -1));
}

}  // namespace
}  // namespace vantor2d
