/*
 * Drives the shared Director frame by frame and checks that actions, callbacks, scenes and nodes
 * survive being changed while they run. The fixture makes a fresh scene the running one and steps
 * time through mainLoop, which leads to the timers, the action manager and the visit. Probe counts
 * its steps and stops; other tests look at reference counts, the number of live objects or exact
 * rotation bits. Since the Director is shared by the tests, each must take back what it
 * registered.
 */
#include <gmock/gmock.h>

#include <bit>
#include <random>
#include <stdexcept>

#include "engine/actions/Composites.h"
#include "engine/actions/Instants.h"
#include "engine/actions/Speed.h"
#include "engine/actions/Tweens.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"

namespace vantor2d {
namespace {

using testing::ElementsAre;

// A probe never reports itself done, so each stop it counts was caused from outside.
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
        // A scene change takes effect in a frame, so one is run before the test body starts.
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
    // This drops the last pointer held here to the node before any frame, so its action must be
    // stopped without a single step.
    node.reset();
    frame();
    // The second frame would expose an action that is stepped or stopped again after its end; only
    // the survivor gets a second step.
    frame();

    EXPECT_THAT((std::vector{stopped->stops, throwing->stops, orphaned->stops, survivor->stops}),
                ElementsAre(1, 1, 1, 0));
    EXPECT_THAT((std::vector{stopped->steps, throwing->steps, orphaned->steps, survivor->steps}),
                ElementsAre(1, 1, 0, 2));
    EXPECT_EQ(orphaned->getOriginalTarget(), nullptr);
}

TEST_F(SceneGraph, ACallbackThatThrowsCostsNoOtherItsTurn) {
    std::vector<std::string> calls;
    // The broken callback is registered ahead of the good one, here and among the listeners below,
    // so that its exception comes before the other's turn.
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
    // Neither this nor the part's own removal may detach it: a part leaves the scene only along
    // with its composite.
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

    // The temporary pointer is gone after this statement, so the stack itself must keep the pushed
    // scene alive. Pushing in the middle of the transition also has to stop both of its scenes.
    director.pushScene(makeRef<Scene>().get());
    frame();
    EXPECT_THAT(running(), ElementsAre(false, false));

    director.popScene();
    frame();
    EXPECT_EQ(director.getRunningScene(), transition->incoming.get());
    // One reference is the test's own, so the director has let go of the old scene and of the
    // transition.
    EXPECT_EQ(scene->getReferenceCount(), 1u);
    EXPECT_EQ(transition->getReferenceCount(), 1u);
}

// The visit and the action manager's walk ask for the memory of the nodes and actions some steps ahead of the one
// they are at. Steps and draws that take nodes out, with or without cleaning them up, or let them die, on either side
// of the walks, leave them nothing dead to reach, and the nodes that stay turn as if nothing had happened. No weak
// pointer watches the nodes, so that the storage of one that dies goes at once.
TEST_F(SceneGraph, NodesThatGoMidFrameLeaveTheWalksNothingDeadToReach) {
    constexpr size_t kNodes = 70;
    struct Remover : Sprite {
        explicit Remover(char& alive) : alive(alive) {}
        // The flag lives outside the node and can be read after its death. It needs a vector of
        // char, since vector<bool> has no real element to refer to, and one that never grows.
        ~Remover() override { alive = false; }
        void draw(Renderer& renderer, const Mat4& transform) override {
            // Taking the closure out first makes it run once, and keeps it from being destroyed in
            // mid-call if the removal kills this node.
            if (onDraw) std::exchange(onDraw, nullptr)();
            Sprite::draw(renderer, transform);
        }
        char& alive;
        std::function<void()> onDraw;
    };
    const auto turn = [] { return makeRef<RepeatForever>(makeRef<RotateBy>(1.0f, Vec2{36, 36})); };
    for (unsigned seed = 0; seed < 30; ++seed) {
        std::minstd_rand random(seed);
        const size_t before = Ref::getLiveCount();
        std::vector<Node*> nodes;
        std::vector<char> alive(kNodes, true);
        // What a script holds outlives its removal.
        std::vector<RefPtr<Node>> held;
        std::vector<std::function<void()>> removals;
        for (size_t i = 0; i < kNodes; ++i) {
            std::vector<size_t> victims;
            for (size_t count = random() % 4; victims.size() < count;) victims.push_back(random() % kNodes);
            const bool cleanup = random() % 2 == 0;
            // The closures see the node list by reference, as it is filled only later; they run no
            // earlier than the first frame.
            removals.emplace_back([&nodes, &alive, victims, cleanup] {
                for (const size_t victim : victims) {
                    // A node may be picked by several closures or twice by one. The flag must be
                    // tested before the pointer is used, which dangles once the node is dead.
                    if (!alive[victim]) continue;
                    // The node is held through its own removal and may die at the end of this
                    // iteration, in the middle of a walk.
                    const RefPtr<Node> node = nodes[victim];
                    node->removeFromParentAndCleanup(cleanup);
                }
            });
        }
        for (size_t i = 0; i < kNodes; ++i) {
            const auto node = makeRef<Remover>(alive[i]);
            scene->addChild(node);
            node->runAction(turn());
            // Removals run from the visit here and from the action manager's walk below, so both
            // walks lose nodes ahead of and behind their position.
            if (random() % 3 == 0) node->onDraw = removals[i];
            if (random() % 3 == 0) node->runAction(makeRef<CallFunc>(removals[i]));
            nodes.push_back(node.get());
            if (random() % 4 == 0) held.emplace_back(node);
        }
        // The control node is not in the list, so no closure can pick it, and its rotation shows
        // what an undisturbed turn gives.
        const auto control = makeRef<Node>();
        control->runAction(turn());
        scene->addChild(control);
        for (int i = 0; i < 3; ++i) frame();

        for (size_t i = 0; i < kNodes; ++i) {
            // Nodes that were taken out but are still held are skipped, as they may have missed
            // turns. The flag again comes before the pointer.
            if (alive[i] && nodes[i]->getParent() == scene.get()) {
                EXPECT_EQ(nodes[i]->getRotation(), control->getRotation()) << "seed " << seed << ", node " << i;
            }
        }
        scene->removeAllChildren();
        held.clear();
        frame();
        // The one object left over is the control node, which its local pointer still holds.
        EXPECT_EQ(Ref::getLiveCount(), before + 1) << "seed " << seed;
    }
}

// The manager takes a quiet step without holding the action or its node. A Speed of 1 takes each step of a tween the
// whole way, and a repeat of a sequence of one tween has no quiet pass. Each must leave what its quiet twin leaves, to
// the bit, and end in the same frame.
TEST_F(SceneGraph, AQuietStepLeavesWhatAWholeStepLeaves) {
    std::minstd_rand random(11);
    const auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    for (int round = 0; round < 60; ++round) {
        const float duration = round % 6 == 0 ? 0 : uniform(0.01f, 1.5f);
        // Braces fix the order of the two random draws, so that a seed gives the same numbers
        // everywhere. Only every third round turns the two axes by different amounts; the others
        // use x for both.
        const Vec2 turn{uniform(-720, 720), round % 3 == 0 ? uniform(-720, 720) : 0};
        // The lambda draws no random numbers, so the quiet and the whole node get equal tweens.
        const auto tween = [&] { return makeRef<RotateBy>(duration, round % 3 == 0 ? turn : Vec2{turn.x, turn.x}); };
        const bool repeats = round % 2 == 1;
        const auto quiet = makeRef<Node>();
        const auto whole = makeRef<Node>();
        scene->addChild(quiet);
        scene->addChild(whole);
        if (repeats) {
            quiet->runAction(makeRef<RepeatForever>(tween()));
            whole->runAction(makeRef<RepeatForever>(makeRef<Sequence>(CompositeAction::Actions{tween()})));
        } else {
            const auto inner = tween();
            quiet->runAction(tween());
            whole->runAction(makeRef<Speed>(*inner, 1.0f));
        }
        for (int step = 0; step < 30; ++step) {
            // Steps 4, 13 and 22 pass no time at all. Both nodes advance within the same call and
            // so get the same time step.
            director.mainLoop(step % 9 == 4 ? 0 : uniform(0, 0.25f));
            const auto bits = [](const Node& node) {
                // Comparing bits is stricter than comparing floats: it tells 0 from -0 and lets
                // equal NaNs match.
                return std::pair(std::bit_cast<uint32_t>(node.getRotationSkewX()),
                                 std::bit_cast<uint32_t>(node.getRotationSkewY()));
            };
            ASSERT_EQ(bits(*quiet), bits(*whole)) << "round " << round << ", step " << step;
            // Equal counts of running actions mean that both versions ended in the same frame.
            ASSERT_EQ(quiet->getNumberOfRunningActions(), whole->getNumberOfRunningActions())
                << "round " << round << ", step " << step;
        }
        quiet->removeFromParent();
        whole->removeFromParent();
    }
}

TEST(Timer, CallsItsHooksUntilTheRepeatsAreUsedUp) {
    struct Counter : Timer {
        void trigger(float elapsed) override { calls.push_back(elapsed); }
        // Elapsed times are not negative here, so -1 marks the cancel in the same list and shows
        // its place in the order.
        void cancel() override { calls.push_back(-1); }
        std::vector<float> calls;
    };
    const auto timer = makeRef<Counter>();
    // The first call comes after the delay and reports 1, the single repeat reports the interval
    // of 0.5, and then the timer cancels itself.
    timer->setupTimerWithInterval(0.5f, 1, 1);
    // Twelve quarters make 3 seconds, twice what the timer needs, so a call too many would show.
    // Quarters are exact in binary, which allows comparing the sums exactly.
    for (int i = 0; i < 12; ++i) timer->update(0.25f);
    EXPECT_THAT(timer->calls, ElementsAre(1, 0.5f, -1));
}

}  // namespace
}  // namespace vantor2d
