// Screen files and their timelines.

#include "bindings/ui/ZQHelper.h"
#include "host/binding/Bind.h"
#include "host/binding/HoldForever.h"
#include "host/binding/Wrapper.h"

namespace vantor2dpython {
namespace {

Node* found(ui::Widget* widget, const std::string& wanted) {
    if (!widget) throwPythonError(PyExc_ValueError, ("No widget of specified " + wanted + " found").c_str());
    return widget;
}

}  // namespace

struct CPyUIHelper : __CPyClassBase {
    static constexpr auto widgetFromJsonFile_Callable = &ZQHelper::widgetFromJsonFile;
    static constexpr auto widgetFromBinaryFile_Callable = &ZQHelper::widgetFromBinaryFile;

    static Node* seekWidgetByTag_Callable(ui::Widget& root, int tag) {
        return found(root.seekWidgetByTag(tag), "tag id " + std::to_string(tag));
    }
    static Node* seekWidgetByName_Callable(ui::Widget& root, const std::string& name) {
        return found(root.seekWidgetByName(name), "name " + name);
    }
};

KESTAR_BIND(CPyUIHelper) {
    KESTAR_STATIC_METHODS(widgetFromJsonFile, widgetFromBinaryFile, seekWidgetByTag, seekWidgetByName);
}

struct CPyVSLoader : __CPyClassBase {
    static Node* createNode_Callable(const std::string& name) { return loadScreen(name).autorelease(); }
    static PyRef createTimeline_Callable(const std::string& name) {
        return bareNew<CPyActionTimeline>(loadTimeline(name));
    }
};

KESTAR_BIND(CPyVSLoader) {
    KESTAR_STATIC_METHODS(createNode, createTimeline);
}

struct CPyActionTimeline : EngineRecord<ActionTimeline> {
    static constexpr auto kCastError = "Failed to cast internal object to type ActionTimeline *";

    static void __init__(ObjectRecord& self) { self.setNewObject(makeRef<ActionTimeline>()); }

    static constexpr auto getter_TimeSpeed = &ActionTimeline::getTimeSpeed;
    static constexpr auto setter_TimeSpeed = &ActionTimeline::setTimeSpeed;
    static double getter_Duration(ActionTimeline& timeline) { return timeline.getDuration(); }
    static void setter_Duration(ActionTimeline& timeline, float frames) { timeline.setDuration(saturate<int>(frames)); }

    static void play_Callable(ActionTimeline& timeline, const std::string& name, bool loop) {
        if (!name.empty()) timeline.play(name, loop);
    }
    static constexpr auto pause_Callable = &ActionTimeline::pause;
    static constexpr auto resume_Callable = &ActionTimeline::resume;
    static constexpr auto isPlaying_Callable = &ActionTimeline::isPlaying;

    static void setAnimationEndCallFunc_Callable(ObjectRecord& self, const std::string& name, const PyRef& callback) {
        if (name.empty() || callback == Py_None) return;
        holdForever(callback);
        if (auto* timeline = refCast<ActionTimeline>(self.getObject())) {
            timeline->setAnimationEndCallFunc(name, [callback] { call(callback); });
        }
    }
};

KESTAR_BIND(CPyActionTimeline) {
    KESTAR_PROPERTIES(TimeSpeed, Duration);
    KESTAR_METHODS(play, pause, resume, isPlaying, setAnimationEndCallFunc);
}

// These two are in no module, and nothing makes an object of them.

struct CPyFrame : EngineRecord<Frame> {};

KESTAR_BIND(CPyFrame) {}

using __CTextureFrameWrapper = Wrapper<TextureFrame, CPyTextureFrame>;

struct CPyTextureFrame : WrappedRecord<__CTextureFrameWrapper, Construction::Deferred> {
    static constexpr auto setTextureName_Callable = &TextureFrame::setTextureName;
};

KESTAR_BIND(CPyTextureFrame) {
    KESTAR_METHODS(setTextureName);
}

}  // namespace vantor2dpython
