#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "engine/base/Scheduler.h"
#include "engine/platform/GLView.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StatsDisplay.h"

namespace vantor2d {

// Runs the frame loop and keeps the stack of scenes. A change of scene takes effect in the next frame, between its
// updates and its drawing.
class Director {
public:
    // Custom leaves the projection as it is.
    enum class Projection : uint32_t { Orthographic = 0, Perspective = 1, Custom = 2 };

    static Director& getInstance();
    Director();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // Frames

    // The host's frame, `delta` seconds after its last one. It ends by draining the autorelease pool.
    void mainLoop(float delta);
    // Updates and draws one frame. Inside a frame it does nothing.
    void drawScene(float delta);
    // The same, with the time that has passed since the last frame.
    void drawScene();
    // Draws the scene as it stands; no time passes.
    void render();

    // While stopped, mainLoop neither updates nor draws.
    void startAnimation();
    void stopAnimation() { animating_ = false; }
    // While paused, frames are drawn but no action or callback runs.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // The host's next frame takes down all scenes, callbacks and listeners. Running a scene afterwards starts over.
    void end() { ending_ = true; }
    bool hasEnded() const { return ended_; }

    float getAnimationInterval() const { return animationInterval_; }
    // Throws when the interval is negative or not finite.
    void setAnimationInterval(float seconds);
    float getDeltaTime() const { return deltaTime_; }
    bool isNextDeltaTimeZero() const { return nextDeltaTimeZero_; }
    void setNextDeltaTimeZero(bool zero) { nextDeltaTimeZero_ = zero; }
    // How long the last frame took to update and draw.
    float getSecondsPerFrame() const { return secondsPerFrame_; }
    uint32_t getTotalFrames() const { return totalFrames_; }
    bool isDisplayStats() const { return displayStats_; }
    void setDisplayStats(bool display) { displayStats_ = display; }

    // Scenes. The three that take one throw, and change nothing, when it is null, has a parent or is the notification
    // node, or when it is a transition that leads to the notification node.

    void runWithScene(Scene* scene) { pushScene(scene); }
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Popping the last scene ends the director.
    void popScene();
    void popToRootScene();
    // The running transition calls this when it is over, to give way to its incoming scene.
    void finishTransition(const Scene* transition);
    Scene* getRunningScene() const { return shown_.running.get(); }
    // The running scene while the director draws it, and otherwise null.
    const Scene* getSceneBeingDrawn() const { return drawing_; }
    // Whether the last change of scene discards the scene it leaves, as all but a push do.
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // A node that runs beside every scene and is drawn over it. Throws, and changes nothing, for one that has a parent
    // or is running, for a scene that the director shows or is to show, and in a handler too deep in a walk.
    Node* getNotificationNode() const { return notificationNode_.get(); }
    void setNotificationNode(Node* node);

    // The view. Without one all sizes are zero and nothing is drawn.

    GLView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view) { view_ = view; }
    Size getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(); }
    // A point is one pixel of the art.
    Size getWinSizeInPixels() const { return getWinSize(); }
    Size getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(); }
    Vec2 getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }
    Vec2 convertToGL(Vec2 viewPoint) const { return {viewPoint.x, getWinSize().height - viewPoint.y}; }
    Vec2 convertToUI(Vec2 worldPoint) const { return convertToGL(worldPoint); }

    Projection getProjection() const { return projection_; }
    // An unknown code is ignored.
    void setProjection(Projection projection);
    // How far the eye is from the plane z = 0, on which both projections show the window exactly.
    float getZEye() const;
    Mat4 getViewProjection() const;
    // Makes the viewport the whole window again.
    void setViewport();
    void setGLDefaultValues();
    void setAlphaBlending(bool enabled);
    void setDepthTest(bool enabled);

    // A cache adds the function that drops what it can load again.
    void addCachePurger(std::function<void()> purge) { cachePurgers_.push_back(std::move(purge)); }
    void purgeCachedData();

private:
    using Clock = std::chrono::steady_clock;

    // The scenes that have been entered. The last two are set during a transition.
    struct Shown {
        RefPtr<Scene> running;
        RefPtr<Scene> incoming;
        RefPtr<Scene> outgoing;

        bool contains(const RefPtr<Scene>& scene) const {
            return scene == running || scene == incoming || scene == outgoing;
        }
    };

    bool accept(const Scene* scene) const;
    bool holdsScene(const Node* node) const;
    void popTo(size_t count);
    void switchScene();
    void retire(const Shown& scenes);
    void takeDown();
    void releaseEverything();
    void applyView();

    RefPtr<Scheduler> scheduler_ = makeRef<Scheduler>();
    RefPtr<ActionManager> actionManager_ = makeRef<ActionManager>();
    RefPtr<EventDispatcher> eventDispatcher_ = makeRef<EventDispatcher>();
    RefPtr<GLView> view_;
    std::vector<std::function<void()>> cachePurgers_;

    std::vector<RefPtr<Scene>> stack_;
    // Taken off the stack since the last change of scene.
    std::vector<RefPtr<Scene>> discarded_;
    Shown shown_;
    RefPtr<Node> notificationNode_;
    const Scene* drawing_ = nullptr;
    bool switchPending_ = false;
    bool sendCleanupToScene_ = false;

    Projection projection_ = Projection::Perspective;
    bool perspective_ = true;
    StatsDisplay stats_;
    Clock::time_point frameStart_ = Clock::now();
    float animationInterval_ = 1.0f / 60;
    float deltaTime_ = 0;
    float secondsPerFrame_ = 0;
    uint32_t totalFrames_ = 0;
    bool nextDeltaTimeZero_ = false;
    bool displayStats_ = false;
    bool animating_ = true;
    bool paused_ = false;
    bool inFrame_ = false;
    bool ending_ = false;
    bool ended_ = false;
};

}  // namespace vantor2d
