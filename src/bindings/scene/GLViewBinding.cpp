#include <stdexcept>

#include "engine/scene/Director.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {
namespace {

GLView& view() {
    GLView* view = Director::getInstance().getOpenGLView();
    if (!view) throw std::logic_error("the director has no view");
    return *view;
}

}  // namespace

struct CPyGLView : __CPyClassBase {
    static void setFrameSize_Callable(float width, float height) { view().setFrameSize(width, height); }
    static void setDesignResolutionSize_Callable(float width, float height, ResolutionPolicy policy) {
        view().setDesignResolutionSize(width, height, policy);
    }
    static void setViewPortInPoints_Callable(float x, float y, float width, float height) {
        view().setViewPortInPoints(x, y, width, height);
    }
    static void setScissorInPoints_Callable(float x, float y, float width, float height) {
        view().setScissorInPoints(x, y, width, height);
    }
    static Size getFrameSize_Callable() { return view().getFrameSize(); }
    static Size getVisibleSize_Callable() { return view().getVisibleSize(); }
    static Vec2 getVisibleOrigin_Callable() { return view().getVisibleOrigin(); }
    static Size getDesignResolutionSize_Callable() { return view().getDesignResolutionSize(); }
    static bool isScissorEnabled_Callable() { return view().isScissorEnabled(); }
    static Rect getScissorRect_Callable() { return view().getScissorRect(); }
    static std::string_view getViewName_Callable() { return view().getViewName(); }
    static void setViewName_Callable(const std::string& name) { view().setViewName(name); }
};

KESTAR_BIND(CPyGLView) {
    KESTAR_STATIC_METHODS(setFrameSize, setDesignResolutionSize, setViewPortInPoints, setScissorInPoints, getFrameSize,
                          getVisibleSize, getVisibleOrigin, getDesignResolutionSize, isScissorEnabled, getScissorRect,
                          getViewName, setViewName);
}

}  // namespace vantor2dpython
