#include "engine/scene/Director.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {
namespace {

using SceneArgument = Instance<CPyScene, Scene>;

Director& director() {
    return Director::getInstance();
}

}  // namespace

struct CPyDirector : __CPyClassBase {
    static constexpr bool kInstantiable = false;

    static void runWithScene_Callable(const SceneArgument& scene) { director().runWithScene(scene.get()); }
    static void pushScene_Callable(const SceneArgument& scene) { director().pushScene(scene.get()); }
    static void replaceScene_Callable(const SceneArgument& scene) { director().replaceScene(scene.get()); }
    static void drawScene_Callable() { director().drawScene(); }

    static PyRef getRunningScene_Callable() {
        PyRef scene = wrapperObjectOf(director().getRunningScene());
        return scene ? scene : bareOrNone<CPyScene>(director().getRunningScene());
    }

    // A new "Node" object, even when the node has a peer.
    static PyRef getNotificationNode_Callable() { return bareOrNone<CPyNode>(director().getNotificationNode()); }
    static void setNotificationNode_Callable(const Instance<CPyNode, Node>& node) {
        director().setNotificationNode(node.get());
    }

    static PyRef getScheduler_Callable() { return bare<CPyScheduler>(director().getScheduler()); }
    static PyRef getEventDispatcher_Callable() { return bare<CPyEventDispatcher>(director().getEventDispatcher()); }

    static constexpr auto setViewport_Callable = &Director::setViewport;
    static constexpr auto convertToGL_Callable = &Director::convertToGL;
    static constexpr auto convertToUI_Callable = &Director::convertToUI;
    static constexpr auto popScene_Callable = &Director::popScene;
    static constexpr auto popToRootScene_Callable = &Director::popToRootScene;
    static constexpr auto purgeCachedData_Callable = &Director::purgeCachedData;
    static constexpr auto end_Callable = &Director::end;
    static constexpr auto pause_Callable = &Director::pause;
    static constexpr auto resume_Callable = &Director::resume;
    static constexpr auto setGLDefaultValues_Callable = &Director::setGLDefaultValues;
    static constexpr auto setAlphaBlending_Callable = &Director::setAlphaBlending;
    static constexpr auto setDepthTest_Callable = &Director::setDepthTest;
    static constexpr auto getSecondsPerFrame_Callable = &Director::getSecondsPerFrame;
    static constexpr auto isPaused_Callable = &Director::isPaused;
    static constexpr auto getTotalFrames_Callable = &Director::getTotalFrames;
    static constexpr auto isSendCleanupToScene_Callable = &Director::isSendCleanupToScene;
    static constexpr auto getWinSize_Callable = &Director::getWinSize;
    static constexpr auto getWinSizeInPixels_Callable = &Director::getWinSizeInPixels;
    static constexpr auto getVisibleSize_Callable = &Director::getVisibleSize;
    static constexpr auto getVisibleOrigin_Callable = &Director::getVisibleOrigin;
    static constexpr auto getZEye_Callable = &Director::getZEye;
    static constexpr auto getDeltaTime_Callable = &Director::getDeltaTime;
    static constexpr auto getAnimationInterval_Callable = &Director::getAnimationInterval;
    static constexpr auto setAnimationInterval_Callable = &Director::setAnimationInterval;
    static constexpr auto isDisplayStats_Callable = &Director::isDisplayStats;
    static constexpr auto setDisplayStats_Callable = &Director::setDisplayStats;
    static constexpr auto isNextDeltaTimeZero_Callable = &Director::isNextDeltaTimeZero;
    static constexpr auto setNextDeltaTimeZero_Callable = &Director::setNextDeltaTimeZero;
    static constexpr auto getProjection_Callable = &Director::getProjection;
    static constexpr auto setProjection_Callable = &Director::setProjection;

    static constexpr auto setScheduler_Callable = &doNothing;
    static constexpr auto getOpenGLView_Callable = &doNothing, setOpenGLView_Callable = &doNothing;
    static constexpr auto getDelegate_Callable = &doNothing, setDelegate_Callable = &doNothing;
    static constexpr auto getContentScaleFactor_Callable = &doNothing, setContentScaleFactor_Callable = &doNothing;
    static constexpr auto getActionManager_Callable = &doNothing, setActionManager_Callable = &doNothing;
    static constexpr auto getTouchDispatcher_Callable = &doNothing, setTouchDispatcher_Callable = &doNothing;
    static constexpr auto getKeypadDispatcher_Callable = &doNothing, setKeypadDispatcher_Callable = &doNothing;
    static constexpr auto getAccelerometer_Callable = &doNothing, setAccelerometer_Callable = &doNothing;
};

KESTAR_BIND(CPyDirector) {
    KESTAR_STATIC_METHODS(
        setViewport, convertToGL, convertToUI, runWithScene, pushScene, popScene, popToRootScene, replaceScene,
        drawScene, purgeCachedData, end, pause, resume, setGLDefaultValues, setAlphaBlending, setDepthTest,
        getRunningScene, getSecondsPerFrame, isPaused, getTotalFrames, isSendCleanupToScene, getWinSize,
        getWinSizeInPixels, getVisibleSize, getVisibleOrigin, getZEye, getDeltaTime, getAnimationInterval,
        setAnimationInterval, isDisplayStats, setDisplayStats, getOpenGLView, setOpenGLView, isNextDeltaTimeZero,
        setNextDeltaTimeZero, getNotificationNode, setNotificationNode, getDelegate, setDelegate, getProjection,
        setProjection, getContentScaleFactor, setContentScaleFactor, getScheduler, setScheduler, getActionManager,
        setActionManager, getTouchDispatcher, setTouchDispatcher, getKeypadDispatcher, setKeypadDispatcher,
        getAccelerometer, setAccelerometer, getEventDispatcher);
}

}  // namespace vantor2dpython
